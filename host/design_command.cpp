/*
 * Runs the designer from its options to the end of the event loop. Options, root, company and
 * database are settled before the application starts, so a failure there throws before a window is
 * made. The company and the database are locals declared before the window and the designer, which
 * borrow them; as locals die in reverse order, the borrowers go first, and that order of
 * declarations must stay.
 */
#include "commands.h"
#include "data_options.h"
#include "kavina/designer.h"
#include "kavina/library.h"
#include "kavina/secured_database.h"
#include "main_window.h"
#include "report_source.h"

#include <QTimer>

namespace kavina::host {
namespace {

namespace fs = std::filesystem;

// An absent option stays empty, which later differs from any given value: the root is then
// derived, and the designer gets no database.
struct DesignOptions {
    std::optional<fs::path> layout;
    std::optional<fs::path> root;
    std::optional<std::string> database;
    std::optional<int> recordId;
};

DesignOptions TakeOptions(CsCommandLine& arguments) {
    DesignOptions options;
    if (arguments.HasOperand())
        options.layout = FullPath(arguments.TakeOperand("LAYOUT"), "LAYOUT");
    if (const auto root = arguments.Take("--root"))
        options.root = FullPath(*root, "--root");
    if (const auto database = arguments.Take("--database"))
        options.database = FullDatabaseName(*database);
    if (const auto id = arguments.Take("--id"))
        options.recordId = ParseId(*id);
    arguments.Finish();
    return options;
}

} // namespace

bool RunDesign(CsCommandLine& arguments) {
    const DesignOptions options = TakeOptions(arguments);
    // Said here rather than in a window that would open only to show it.
    if (options.layout && !is_regular_file(*options.layout))
        throw std::runtime_error("sestava " + options.layout->string() + " neexistuje");

    // A layout in a "Tisk" folder decides its root; only a root that nothing decides is remembered.
    const std::optional<fs::path> decided = options.root     ? options.root
                                            : options.layout ? RootOfPlace(*options.layout)
                                                             : std::nullopt;
    // With nothing decided, a layout's own folder serves, or the current one without a layout. So
    // /firm/Tisk/a.rkv gives /firm and the data folder /firm/Data, while /tmp/a.rkv gives /tmp and
    // leaves `decided` empty, which hands the designer an empty `rootFolder`.
    const fs::path root =
        decided.value_or(options.layout ? options.layout->parent_path() : fs::current_path());
    RpSetDir(RpPathFromNative(root.string()));
    RpSetDataDir(RpPathFromNative((root / "Data").string()));
    const CsCompany company = LoadCompany(root);
    std::optional<CDaoSecDatabase> database;
    // `emplace` makes the connection for the right engine in place, and the same object is then
    // opened.
    if (options.database)
        OpenDatabase(database.emplace(EngineOf(*options.database)), *options.database);

    const auto application = StartApplication();
    // The window needs its closing check before the designer exists, and the designer needs the
    // window. The lambda therefore refers to this pointer, which must be set before the window can
    // be closed.
    IDesigner* opened = nullptr;
    CsMainWindow window({.canClose = [&] { return opened->CloseAll(); }});
    const auto designer =
        RpRegisterTemplate(window, {.predefinedVariable = std::bind_front(&CsCompany::FillVariable, &company),
                                    .documentMade = std::bind_front(&CsCompany::LendPictures, &company),
                                    .rootFolder = decided ? RpPathFromNative(root.string()) : CString(),
                                    .recordId = options.recordId,
                                    .database = database ? &*database : nullptr});
    opened = designer.get();
    window.show();
    // Runs once the event loop has started, after the window is shown. The lambda's references
    // stay valid, as `exec` does not return before the loop ends.
    if (options.layout)
        QTimer::singleShot(0, &window,
                           [&] { designer->OpenLayout(RpPathFromNative(options.layout->string())); });
    QApplication::exec();
    return true;
}

} // namespace kavina::host
