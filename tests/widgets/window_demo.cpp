// Shows a sample window on a real desktop, and prints "x y width height" of one of its controls, in device
// pixels from the corner of the window, whenever they change.

#include "kavina/crypto/cert_store.h"
#include "kavina/main_window.h"
#include "widgets/application.h"
#include "widgets/certificates/certificate_windows.h"
#include "widgets/sample_windows.h"
#include "widgets/toast.h"

#include <QApplication>
#include <QTreeWidget>

#include <iostream>

using namespace kavina;
using namespace Qt::StringLiterals;

namespace {

// Blocks until the window closes and gives the process exit code: 0 when accepted, 1 otherwise.
// The control must be inside the window, as mapTo() needs an ancestor.
int Watch(QDialog& window, const QWidget& control) {
    QRect last;
    QTimer timer;
    // Capturing locals by reference works because exec() keeps this frame alive while the timer
    // fires.
    QObject::connect(&timer, &QTimer::timeout, [&] {
        const qreal scale = control.devicePixelRatio();
        // Qt measures in logical pixels: at a scale of 1.5, a control at (10, 20) is printed as 15
        // 30.
        const QRect now(control.mapTo(&window, QPoint()) * scale, control.size() * scale);
        // Stores the new rectangle and compares the old one, so an unmoved control prints nothing.
        if (std::exchange(last, now) != now)
            std::cout << now.x() << ' ' << now.y() << ' ' << now.width() << ' ' << now.height() << std::endl;
    });
    timer.start(20);
    return window.exec() == QDialog::Accepted ? 0 : 1;
}

int ShowCertificates() {
    QDialog window;
    window.setWindowTitle(u"Certifikáty"_s);
    window.resize(360, 120);
    QTreeWidget& list = *MakeCertificateList(window);
    // Set once, with no layout, so the list does not follow a later resize.
    list.setGeometry(window.rect());
    list.setHeaderLabels({u"Název"_s, u"Vystaveno pro"_s});
    for (const CsCertInfo& certificate : EnumCertificateStore(enCertStore::My)) {
        const QStringList cells{certificate.certificateName.ToQString(), certificate.issuedFor.ToQString()};
        // The item belongs to the list from its construction, which deletes it.
        SetCertificateRow(*new QTreeWidgetItem(&list, cells), certificate);
    }
    CsToastManager::GetInstance().ShowFileToast(u8"Byl vytvořen PDF soubor: faktura.pdf", "faktura.pdf");
    // The viewport leaves out the header, so the printed position is that of the rows.
    return Watch(window, *list.viewport());
}

} // namespace

int main(int count, char** arguments) {
    const QApplication application(count, arguments);
    SetUpWindowLook();
    // Wins over "wizard" when both are given; with neither, the sample dialog is shown.
    if (QApplication::arguments().contains(u"certificates"_s))
        return ShowCertificates();
    if (QApplication::arguments().contains(u"wizard"_s)) {
        test::SampleWizard wizard;
        return Watch(wizard, wizard.first.edit);
    }
    test::SampleDialog dialog;
    return Watch(dialog, dialog.list);
}
