#include "designer/commands/arrange_commands.h"

#include "designer/view.h"
#include "objects/frame.h"
#include "objects/section.h"
#include "objects/text/text.h"

#include <algorithm>

namespace kavina {
namespace {

void Place(CRpView& view, CoObj& object, const CRect& pos) {
    object.MoveTo(pos, &view);
    // A frame's bottom is derived from where it ends, so that has to follow.
    if (dynamic_cast<CoRamec*>(&object))
        object.ReattachToSection(&view);
}

struct AlignmentRule {
    const char8_t* label;
    CRect (*apply)(CRect own, const CRect& model);
};

const AlignmentRule& RuleOf(Alignment alignment) {
    // In the order of the enum.
    static constexpr AlignmentRule kRules[] = {
        {u8"zarovnat dolů",
         [](CRect own, const CRect& model) {
             return own + CSize{0, model.bottom - own.bottom};
         }},
        {u8"zarovnat výšku",
         [](CRect own, const CRect& model) {
             return CRect(own.TopLeft(), CSize{own.Width(), model.Height()});
         }},
        {u8"zarovnat vlevo",
         [](CRect own, const CRect& model) {
             return own + CSize{model.left - own.left, 0};
         }},
        {u8"zarovnat vpravo",
         [](CRect own, const CRect& model) {
             return own + CSize{model.right - own.right, 0};
         }},
        {u8"zarovnat velikost",
         [](CRect own, const CRect& model) { return CRect(own.TopLeft(), model.Size()); }},
        {u8"zarovnat nahoru",
         [](CRect own, const CRect& model) {
             return own + CSize{0, model.top - own.top};
         }},
        {u8"zarovnat šířku",
         [](CRect own, const CRect& model) {
             return CRect(own.TopLeft(), CSize{model.Width(), own.Height()});
         }},
    };
    return kRules[static_cast<int>(alignment)];
}

void FitTexts(CRpView& view, void (CoObj::*fit)(IObjectView*), const CString& label) {
    for (CoText* text : view.Selected().GetTexts()) {
        (text->*fit)(&view);
        text->ApplyPendingFits();
    }
    view.Commit(label);
}

} // namespace

void ChangeZOrder(CRpView& view, ZOrder change) {
    CoObj* object = view.Selected().GetSingleObject();
    if (!object)
        return;
    CoSekce& section = *object->GetSection();
    const int from = section.GetObjects().IndexOf(object);
    const int last = section.GetObjects().GetCount() - 1;
    const auto moveTo = [&](int index, const CString& label) {
        if (index == from || index < 0 || index > last)
            return;
        section.MoveObject(*object, index);
        view.Commit(label);
    };
    switch (change) {
    case ZOrder::Backward: return moveTo(from - 1, u8"přenést dál");
    case ZOrder::Forward: return moveTo(from + 1, u8"přenést blíž");
    case ZOrder::ToBack: return moveTo(0, u8"přenést dozadu");
    case ZOrder::ToFront: return moveTo(last, u8"přenést dopředu");
    }
}

void AlignObjects(CRpView& view, Alignment alignment) {
    if (view.Selected().GetCount() < 2)
        return;
    const AlignmentRule& rule = RuleOf(alignment);
    const CRect model = view.Selected().GetPrimary()->Pos();
    for (CoObj* object : view.GetSelection().subspan(1))
        Place(view, *object, rule.apply(object->Pos(), model));
    view.Commit(rule.label);
}

void SetNaturalSizes(CRpView& view) {
    bool changed = false;
    for (CoObj* object : view.Selected())
        changed |= object->SetNaturalSize();
    if (changed)
        view.Commit("srovnat proporce");
}

void FitSizesToText(CRpView& view) {
    FitTexts(view, &CoObj::FitSizeToText, u8"vzít velikost textu");
}

void FitHeightsToText(CRpView& view) {
    FitTexts(view, &CoObj::FitHeightToText, u8"vzít výšku textu");
}

void StackTexts(CRpView& view) {
    const std::vector<CoObj*> texts = ClObj::CopySortedByTop(view.GetSelection(), false);
    if (texts.size() < 2)
        return;
    int y = texts.front()->Pos().top;
    for (CoObj* text : texts) {
        Place(view, *text, text->Pos() + CSize{0, y - text->Pos().top});
        y = text->Pos().bottom;
    }
    view.Commit(u8"přilepit pod sebe");
}

void SwapObjects(CRpView& view, Axis axis) {
    if (view.Selected().GetCount() != 2)
        return;
    CoObj& first = *view.GetSelection()[0];
    CoObj& second = *view.GetSelection()[1];
    const bool horizontal = axis == Axis::Horizontal;
    if (!horizontal && first.GetSection() != second.GetSection())
        return;

    const CSize starts = second.Pos().TopLeft() - first.Pos().TopLeft();
    const CSize ends = second.Pos().BottomRight() - first.Pos().BottomRight();
    const int start = horizontal ? starts.cx : starts.cy;
    const int end = horizontal ? ends.cx : ends.cy;
    const bool oneSpansTheOther = start == 0 || end == 0 || (start > 0) != (end > 0);
    if (oneSpansTheOther)
        return;

    // The one that comes first takes the other's far edge, and gives it its own near one.
    const bool firstLeads = horizontal ? start > 0 : start < 0;
    const auto along = [&](int length) { return horizontal ? CSize{length, 0} : CSize{0, length}; };
    Place(view, first, first.Pos() + along(firstLeads ? end : start));
    Place(view, second, second.Pos() - along(firstLeads ? start : end));
    view.Commit(horizontal ? u8"prohodit horizontálně" : u8"prohodit vertikálně");
}

} // namespace kavina
