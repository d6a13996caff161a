#pragma once

#include "end_to_end/support/sample_root.h"
#include "support/desktop.h"

namespace kavina::test {

/// An object or a section as a saved XML layout has it. `rect` is in tenths of a millimetre from the top left
/// corner of its section, with y pointing DOWN.
struct SavedObject {
    std::string kind; ///< "oText"
    std::string name; ///< A text's source, or a field's item.
    int section = 0;
    int id = 0;
    QRect rect;
};

struct SavedLayout {
    explicit SavedLayout(const std::string& path);

    /// The first of that name or kind; throws when there is none.
    const SavedObject& operator[](const std::string& nameOrKind) const;

    std::vector<int> sectionHeights;
    std::vector<SavedObject> objects; ///< Without the parts of other objects.
};

/// `kavina-report design` on a desktop. Its layout must have paper of `kPaper`, by which the paper is found
/// on the screen. Points are in tenths of a millimetre from the top left corner of the layout, with y down.
class DesignerProgram {
public:
    static constexpr QRgb kPaper = 0xFFFFFEF0;
    /// The same as a layout writes it.
    static constexpr const char* kPaperAttribute = R"(paperColor="15793919")";

    DesignerProgram(const Desktop& desktop, const std::string& layout,
                    const BackgroundProgram::Environment& environment = {});

    /// A layout that is yet to be made in the report root `root` and saved as `layout`.
    struct Unsaved {
        std::string root;
        std::string layout;
    };
    /// Starts with no layout. Locate the paper once there is one.
    DesignerProgram(const Desktop& desktop, const Unsaved& layout);

    /// The paper that can be seen, once it has stopped changing, in pixels of the screen.
    QRect FindPaper() const;
    /// After a change of zoom, with the view not scrolled.
    void LocatePaper(int zoomPercent);
    /// The same when it is scrolled to the end of a layout of this size.
    void LocatePaperByEnd(int zoomPercent, QSize layoutSize);
    QPoint ToScreen(QPoint point) const;

    void Click(QPoint point, const std::string& held = {}) const { m_desktop.Click(ToScreen(point), held); }
    void Drag(QPoint from, QPoint to, const std::string& held = {}) const;

    /// Returns when the program has dealt with all input so far. A menu that is still open would swallow the
    /// mouse. The view is not scrolled.
    void CatchUp() const;
    /// Keys, and then `CatchUp`.
    void Key(const std::string& keys) const;

    [[nodiscard]] bool WaitUntilModified(bool modified = true) const;
    /// Of a changed layout.
    SavedLayout Save() const;
    /// The test fails unless the program ends cleanly and silently.
    void Quit();

private:
    const Desktop& m_desktop;
    std::string m_layout;
    BackgroundProgram m_program;
    Desktop::Window m_window;
    QPoint m_corner;
    int m_zoom = 100;
};

} // namespace kavina::test
