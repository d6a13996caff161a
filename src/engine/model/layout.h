#pragma once

#include "objects/section.h"

#include <functional>

namespace kavina {

class CRpDoc;

/// The sections of a layout and the objects in them. Every change marks the document modified and tells its
/// views; saving an undo state is the caller's job.
///
/// The sections are stacked from y = 0 downward, each followed by its strip. What is said of the active
/// sections means the current page's while the document prints.
class CsLayout {
public:
    explicit CsLayout(CRpDoc& document) : m_document(document) {}

    ClSekce& Sections() { return m_sections; }
    const ClSekce& Sections() const { return m_sections; }

    /// Every object of that class, section by section and lowest first: `GetObjects<CoRamec>()`.
    template <std::derived_from<CoObj> T = CoObj>
    std::vector<T*> GetObjects() const {
        std::vector<T*> found;
        for (const auto& section : m_sections)
            for (const auto& object : section->GetObjects())
                if (auto* wanted = dynamic_cast<T*>(object.get()))
                    found.push_back(wanted);
        return found;
    }

    /// Puts a new object on top of a section's. Without a section
    /// the position is taken as one in the whole layout, and the section under its top left corner, or else
    /// the first, gets the object. Throws std::out_of_range when there is no section at all.
    CoObj& AddObject(std::unique_ptr<CoObj> object, CoSekce* section);

    /// Behind `after`, or at the end. The captions are numbered anew.
    CoSekce& InsertSection(std::unique_ptr<CoSekce> section, const CoSekce* after = nullptr);
    CoSekce& InsertSectionAt(int index, std::unique_ptr<CoSekce> section);
    /// Every change to the list of sections goes through here, or through the functions above, which use it.
    /// The captions are numbered anew, and each chart names the section that fed it before, or none once that
    /// is gone. `change` may only insert, take out or reorder sections.
    void ChangeSections(const std::function<void(ClSekce&)>& change);

    /// Destroys an object, or a section with its objects and with the frames that end in it. Anything that
    /// is not in the layout is left alone.
    void DeleteObject(const CoObj& object);

    /// Places the active sections and returns their lowest edge.
    int LayoutSections();
    /// Places the layout's own sections, and moves each frame's bottom to where its end section now is.
    void RecalcFrameBottoms();

    /// Among the active sections; null outside them.
    CoSekce* SectionFromPoint(CPoint point);
    /// What a click hits: a section's strip, else the topmost object, and frames last.
    CoObj* ObjectFromPoint(CPoint point);

    /// The height of the design area, strips included, as last computed.
    int GetDesignHeight() const { return m_designHeight; }
    /// Computes that height from the active sections. Views are always repainted; `updateViews` also has
    /// them take the new size.
    void UpdateDocSize(bool updateViews);
    /// The width is that of one sheet. The sections keep theirs; see `ClSekce::SetWidth`.
    void SetLayoutSize(int width, int height, bool updateViews);

private:
    CoObj& AttachObjectToSection(std::unique_ptr<CoObj> object, CoSekce* section);
    void DeleteSection(const CoSekce& section);
    void Destroy(const CoObj& object, CoSekce& owner);

    CRpDoc& m_document;
    ClSekce m_sections;
    int m_designHeight = 0;
};

} // namespace kavina
