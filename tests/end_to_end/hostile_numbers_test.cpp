// Numbers in a layout are input too. Every whole-number attribute of the sample layouts is given values
// that no designer would write, and the layout is exported as a host does: it must end in a PDF that qpdf
// accepts, or in a reason and no file.

#include "end_to_end/support/sample_root.h"
#include "kavina/database.h"
#include "kavina/library.h"
#include "kavina/pdf_settings.h"
#include "kavina/prompts.h"
#include "kavina/report.h"
#include "kavina/view_setters.h"
#include "output/support/pdf_judges.h"

#include <QRegularExpression>

#include <gmock/gmock.h>

#include <climits>
#include <set>

namespace kavina {
namespace {

using namespace test;
using namespace testing;

/// 1,000,000 is a hundred metres in tenths of a millimetre: large, but overflowing nothing by itself.
constexpr int kHostileValues[] = {0, -1, 1'000'000, INT_MAX, INT_MIN};

/// Each covers what the others do not: labels, a chart, groups over many pages, and every other kind.
constexpr const char* kLayouts[] = {"invoice", "labels", "sales", "ledger", "envelope"};

struct Attribute {
    std::string element;
    std::string name;
    friend auto operator<=>(const Attribute&, const Attribute&) = default;
};

/// Those with a whole number in some start tag, in the order of their first appearance.
std::vector<Attribute> NumericAttributes(const std::string& xml) {
    static const QRegularExpression tag(uR"(<(\w+)((?:\s+\w+="[^"]*")*)\s*/?>)"_qs);
    static const QRegularExpression number(uR"((\w+)="-?\d+")"_qs);
    std::vector<Attribute> found;
    for (const QRegularExpressionMatch& start : tag.globalMatch(QString::fromStdString(xml)))
        for (const QRegularExpressionMatch& attribute : number.globalMatch(start.captured(2))) {
            const Attribute each{start.captured(1).toStdString(), attribute.captured(1).toStdString()};
            if (std::ranges::find(found, each) == found.end())
                found.push_back(each);
        }
    return found;
}

/// The attribute gets the value wherever the element has it.
std::string Replace(const std::string& xml, const Attribute& attribute, int value) {
    const QRegularExpression pattern(
        QString::fromStdString("(<" + attribute.element + R"(\b[^>]*?\s)" + attribute.name + R"(=")-?\d+")"));
    return QString::fromStdString(xml)
        .replace(pattern, u"\\1"_qs + QString::number(value) + u'"')
        .toStdString();
}

class HostileNumbers : public Test, IPrompts {
protected:
    HostileNumbers() { database.Open(RpPathFromNative(root.Path("Data/Sample.sqlite"))); }

    /// Opens and exports the layout as a host does, and judges the outcome.
    void Export(const std::string& xml) {
        WriteBytes(root.Layout("hostile"), xml);
        std::filesystem::remove(file);
        messages.clear();
        *settings = {.FileName = file, .AlwaysAsk = false, .OverwriteMode = PdfOverwriteMode::Overwrite};
        CsPrintJob* view = nullptr;
        CRpDoc* document = nullptr;
        RpNewReportView(&view, &document,
                        {.rootFolder = RpPathFromNative(root.Path()), .database = &database});
        RpSetPDFExportSettings(view, settings);
        const bool opened = RpOpenReport(document, RpPathFromNative(root.Layout("hostile")));
        const bool exported = opened && RpSendCommand(view, ReportCommand::ExportPdf);
        RpReleaseReport(view);

        if (exported) {
            EXPECT_TRUE(settings->ExportOk);
            ExpectSoundPdf(file);
        } else {
            // A host shows the reason that the export leaves in the settings.
            EXPECT_FALSE(messages.empty() && settings->ExportError.IsEmpty())
                << "a failure that says nothing";
            EXPECT_FALSE(settings->ExportOk);
            EXPECT_FALSE(std::filesystem::exists(file));
        }
    }

    void ShowMessage(const CString& text, MessageIcon) override { messages.push_back(text); }

    SampleRoot root;
    const std::string file = root.Output() / "hostile.pdf";
    std::vector<CString> messages;
    CsScopedPrompts installed{*this};
    CsDaoDatabase database;
    std::shared_ptr<tsPdfExportSettings> settings = std::make_shared<tsPdfExportSettings>();
};

TEST_F(HostileNumbers, EndInASoundPdfOrAClearError) {
    std::set<Attribute> tried;
    for (const char* layout : kLayouts) {
        const std::string xml = ReadBytes(root.Layout(layout));
        for (const Attribute& attribute : NumericAttributes(xml)) {
            if (!tried.insert(attribute).second)
                continue;
            for (const int value : kHostileValues) {
                SCOPED_TRACE(layout + (" " + attribute.element + '/' + attribute.name + '=') +
                             std::to_string(value));
                if (const std::string hostile = Replace(xml, attribute, value); hostile != xml)
                    Export(hostile);
            }
        }
    }
    for (const Attribute& kind : {Attribute{"RpDoc", "StrSirka"},
                                  {"RpDoc", "StitX"},
                                  {"RpDoc", "TypSestavy"},
                                  {"oSekce", "nKod"},
                                  {"pos", "b"},
                                  {"Font", "Height"},
                                  {"oText", "IndexFont"},
                                  {"oQRcode", "iVersion"},
                                  {"oGraf", "nTypGrafu"}})
        EXPECT_TRUE(tried.contains(kind)) << kind.element << '/' << kind.name;
}

} // namespace
} // namespace kavina
