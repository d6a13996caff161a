/*
 * Binds settings shared by several objects to dialog controls, in both directions. Each function
 * runs the plain exchange on a local copy of the shown value and then updates the setting from it,
 * so a control left in its mixed state doesn't make the objects alike.
 */
#include "designer/pages/mixed.h"

#include "platform/values/number_text.h"
#include "resources/strings.h"

#include <QLineEdit>

namespace kavina {
namespace {

// An untouched edit is not read back: it may have cut a stored text to its length limit.
void ExchangeTyped(void (*exchange)(CDataExchange&, QLineEdit&, CString&), CDataExchange& dx, QLineEdit& edit,
                   CsMixed<CString>& setting) {
    if (!dx.IsLoading() && !edit.isModified())
        return;
    CString text = setting.GetOr({});
    exchange(dx, edit, text);
    // A mixed setting shows as empty and, if still empty, stays mixed.
    if (text != setting.GetOr({}))
        setting.Set(text);
}

} // namespace

void DDX_Check3State(CDataExchange& dx, QCheckBox& box, CsMixed<bool>& setting) {
    const int shown = setting.IsMixed() ? kMixedCheck : int{setting.Is(true)};
    int state = shown;
    DDX_Check3State(dx, box, state);
    if (state == kMixedCheck)
        setting.Withdraw();
    else if (state != shown)
        setting.Set(state != 0);
}

void DDX_Text(CDataExchange& dx, QLineEdit& edit, CsMixed<CString>& setting) {
    ExchangeTyped(DDX_Text, dx, edit, setting);
}

void DDX_Path(CDataExchange& dx, QLineEdit& edit, CsMixed<CString>& setting) {
    ExchangeTyped(DDX_Path, dx, edit, setting);
}

void DDX_PositiveInt(CDataExchange& dx, QLineEdit& edit, CsMixed<int>& setting) {
    int number = setting.GetOr(kMixedValue);
    DDX_PositiveInt(dx, NumberControl(edit), number);
    if (number > 0)
        setting.Set(number);
    else
        setting.Withdraw();
}

void DDX_LetterCount(CDataExchange& dx, QLineEdit& edit, CsMixed<int>& setting) {
    constexpr int kMaxLetters = 1000;
    const int shown = setting.GetOr(kMixedValue);
    CString text = shown < 0 ? CString() : IntToText(shown);
    DDX_Text(dx, edit, text);
    if (!dx.IsSaving())
        return;
    // An empty text withdraws the setting, 1000 is accepted, and 1001 fails with a message if the
    // edit is enabled.
    const int count = LeadingInt(text);
    if (text.IsEmpty())
        setting.Withdraw();
    else if (count >= 1 && count <= kMaxLetters)
        setting.Set(count);
    else if (edit.isEnabled())
        dx.Fail(edit, LoadResString(StringId::EnterNumberUpTo1000));
}

} // namespace kavina
