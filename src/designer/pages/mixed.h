#pragma once

#include "widgets/dialogs/data_exchange.h"

/// How one page edits many objects: it holds each setting as a CsMixed, and binds it to the objects with a
/// CsTransfer and to its control with a DDX function. Both bindings work in either direction.

namespace kavina {

/// A setting of the selected objects: not loaded yet, common to them all, or mixed.
template <typename T>
class CsMixed {
public:
    bool IsCommon() const { return m_state == State::Common; }
    bool IsMixed() const { return m_state == State::Mixed; }
    bool Is(const T& value) const { return IsCommon() && m_value == value; }
    bool MayBe(const T& value) const { return IsMixed() || Is(value); }
    T GetOr(T otherwise) const { return IsCommon() ? m_value : otherwise; }

    void Set(T value) {
        m_value = std::move(value);
        m_state = State::Common;
    }
    void Merge(const T& value) {
        if (m_state == State::Unset)
            Set(value);
        else if (m_value != value)
            m_state = State::Mixed;
    }
    /// Lets each object keep what it has.
    void Withdraw() {
        if (IsCommon())
            m_state = State::Mixed;
    }

private:
    friend class CsTransfer;
    enum class State { Unset, Common, Mixed };

    State m_state = State::Unset;
    T m_value{}; ///< While mixed, that of the first object, which the sample shows.
};

/// Moves settings between a page and one object: `transfer(m_filled, object.Style().filled)`.
class CsTransfer {
public:
    enum Direction {
        Load,
        Store,      ///< What is mixed is not written, nor is an empty text.
        ToSample,   ///< Everything that was loaded is written.
        FromSample, ///< What has changed in the sample since then becomes common.
    };

    CsTransfer(Direction direction) : m_direction(direction) {}

    bool IsLoading() const { return m_direction == Load; }
    bool IsStoring() const { return m_direction == Store; }

    template <typename T>
    void operator()(CsMixed<T>& setting, T& value) const {
        if constexpr (std::same_as<T, CString>) {
            if (IsStoring() && setting.Is({}))
                return;
        }
        Move(setting, value);
    }

    /// For a setting that is never mixed: the last object's value is shown, and goes to them all.
    template <typename T>
    void Last(CsMixed<T>& setting, T& value) const {
        if (IsLoading())
            setting.Set(value);
        else
            Move(setting, value);
    }
    template <typename T>
    void Last(T& setting, T& value) const {
        if (IsLoading() || m_direction == FromSample)
            setting = value;
        else
            value = setting;
    }

private:
    template <typename T>
    void Move(CsMixed<T>& setting, T& value) const {
        const bool loaded = setting.IsCommon() || setting.IsMixed();
        if (IsLoading())
            setting.Merge(value);
        else if (m_direction == FromSample && (!loaded || setting.m_value != value))
            setting.Set(value);
        else if (IsStoring() ? setting.IsCommon() : loaded)
            value = setting.m_value;
    }

    Direction m_direction;
};

/// What is mixed shows as the third state, as no choice or as no text, and stays mixed while it does.
void DDX_Check3State(CDataExchange& dx, QCheckBox& box, CsMixed<bool>& setting);
void DDX_Text(CDataExchange& dx, QLineEdit& edit, CsMixed<CString>& setting);
void DDX_Path(CDataExchange& dx, QLineEdit& edit, CsMixed<CString>& setting);
/// Anything but a number above 0 counts as no text.
void DDX_PositiveInt(CDataExchange& dx, QLineEdit& edit, CsMixed<int>& setting);
/// A number of letters, from 1 to 1000. A disabled edit is not judged.
void DDX_LetterCount(CDataExchange& dx, QLineEdit& edit, CsMixed<int>& setting);

template <typename T, typename Control>
void ExchangeChoice(void (*exchange)(CDataExchange&, Control&, int&), CDataExchange& dx, Control& control,
                    CsMixed<T>& setting) {
    const int shown = setting.IsCommon() ? static_cast<int>(setting.GetOr({})) : kMixedValue;
    int choice = shown;
    exchange(dx, control, choice);
    if (choice != shown)
        setting.Set(static_cast<T>(choice));
}
template <typename T>
void DDX_Radio(CDataExchange& dx, CsRadioGroup& group, CsMixed<T>& setting) {
    ExchangeChoice<T, CsRadioGroup>(DDX_Radio, dx, group, setting);
}
template <typename T>
void DDX_CBIndex(CDataExchange& dx, QComboBox& combo, CsMixed<T>& setting) {
    ExchangeChoice<T, QComboBox>(DDX_CBIndex, dx, combo, setting);
}
template <typename T>
void DDX_CBItemData(CDataExchange& dx, QComboBox& combo, CsMixed<T>& setting) {
    ExchangeChoice<T, QComboBox>(DDX_CBItemData, dx, combo, setting);
}

} // namespace kavina
