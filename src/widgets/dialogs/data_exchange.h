#pragma once

#include "kavina/cstring.h"

#include <QWidget>

#include <limits>
#include <vector>

class QAbstractButton;
class QCheckBox;
class QComboBox;
class QLineEdit;
class QPlainTextEdit;

/// Two-way exchange between controls and values. Bad input never reaches its value.
namespace kavina {

class CsRadioGroup;
class CsSpinEdit;

enum class Exchange {
    Load,      ///< Values into controls.
    Save,      ///< Controls into values, up to the first bad input, which gets its message.
    SaveValid, ///< The same, passing silently over bad input: for a live sample.
};

class CDataExchange {
public:
    explicit CDataExchange(Exchange direction) : m_direction(direction) {}

    bool IsLoading() const { return m_direction == Exchange::Load; }
    /// False once saving has failed, so that nothing more is saved.
    bool IsSaving() const { return !IsLoading() && !m_failedControl; }

    /// Reports bad input; only the first report counts. It returns, so leave the value alone.
    void Fail(QWidget& control, const CString& message);

    QWidget* GetFailedControl() const { return m_failedControl; }
    const CString& GetMessage() const { return m_message; }

private:
    Exchange m_direction;
    QWidget* m_failedControl = nullptr;
    CString m_message;
};

/// In a single line, a character that code page 1250 lacks turns into "?" as it is typed.
void DDX_Text(CDataExchange& dx, QLineEdit& edit, CString& text);
void DDX_Text(CDataExchange& dx, CsSpinEdit& spin, CString& text);
/// The value's line break is "\r\n".
void DDX_Text(CDataExchange& dx, QPlainTextEdit& edit, CString& text);
/// Path text, which may hold any character.
void DDX_Path(CDataExchange& dx, QLineEdit& edit, CString& path);

/// A QLineEdit or a CsSpinEdit.
struct NumberControl {
    NumberControl(QLineEdit& edit);
    NumberControl(CsSpinEdit& spin);

    QWidget& widget;
    QLineEdit& line;
};

/// Both limits are allowed.
void DDX_Int(CDataExchange& dx, NumberControl control, int& value, int min = std::numeric_limits<int>::min(),
             int max = std::numeric_limits<int>::max());
/// Shows a decimal comma and takes a point too.
void DDX_Double(CDataExchange& dx, NumberControl control, double& value, double min, double max);

/// What a page of several objects holds where none has given a value yet, and where they differ.
inline constexpr int kUnsetValue = -1;
inline constexpr int kMixedValue = -2;
inline constexpr int kMixedCheck = 2;

/// Anything below 1 shows as nothing, and is saved as kMixedValue.
void DDX_PositiveInt(CDataExchange& dx, NumberControl control, int& value);

void DDX_Check(CDataExchange& dx, QAbstractButton& button, bool& checked);
/// 0, 1 or kMixedCheck, which gives the box its third state. kUnsetValue leaves the box as it is.
void DDX_Check3State(CDataExchange& dx, QCheckBox& box, int& state);

/// In these three a value that is not on offer shows as no choice, and no choice leaves the value as it was.
void DDX_Radio(CDataExchange& dx, CsRadioGroup& group, int& index);
void DDX_CBIndex(CDataExchange& dx, QComboBox& combo, int& index);
void DDX_CBItemData(CDataExchange& dx, QComboBox& combo, int& data);

/// The same three for an enum or a bool.
template <typename T, typename Control>
void ExchangeAsInt(void (*exchange)(CDataExchange&, Control&, int&), CDataExchange& dx, Control& control,
                   T& value) {
    int number = static_cast<int>(value);
    exchange(dx, control, number);
    value = static_cast<T>(number);
}
template <typename T>
void DDX_Radio(CDataExchange& dx, CsRadioGroup& group, T& value) {
    ExchangeAsInt<T, CsRadioGroup>(DDX_Radio, dx, group, value);
}
template <typename T>
void DDX_CBIndex(CDataExchange& dx, QComboBox& combo, T& value) {
    ExchangeAsInt<T, QComboBox>(DDX_CBIndex, dx, combo, value);
}
template <typename T>
void DDX_CBItemData(CDataExchange& dx, QComboBox& combo, T& value) {
    ExchangeAsInt<T, QComboBox>(DDX_CBItemData, dx, combo, value);
}

/// By its text. An editable combo also shows a text that it does not list.
void DDX_CBString(CDataExchange& dx, QComboBox& combo, CString& text);

struct ComboItem {
    ComboItem(CString caption, auto value) : text(std::move(caption)), data(static_cast<int>(value)) {}

    CString text;
    int data;
};

/// Both replace the list and leave nothing selected.
void FillCombo(QComboBox& combo, const std::vector<ComboItem>& items);
void FillComboTexts(QComboBox& combo, const std::vector<CString>& texts);
/// The first item with that data, or none.
void SelectComboItemByData(QComboBox& combo, int data);

} // namespace kavina
