#pragma once

#include "kavina/image.h"
#include "kavina/list.h"

#include <map>

namespace kavina {

class CsPdfFormValue;

/// The values of one level of fields, by their partial names.
using CsPdfFieldMap = std::map<CString, std::shared_ptr<CsPdfFormValue>>;

/// The text of a field, or the values of its children. Copies share the children.
class KAVINA_API CsPdfFormValue {
public:
    enum class ValType { Value = 0, Kids = 1 };

    explicit CsPdfFormValue(CString value) : m_value(std::move(value)) {}
    explicit CsPdfFormValue(std::shared_ptr<CsPdfFieldMap> kids)
        : m_kids(std::move(kids)), m_type(ValType::Kids) {}

    static std::shared_ptr<CsPdfFormValue> Create(const CString& value);
    static std::shared_ptr<CsPdfFormValue> Create(const std::shared_ptr<CsPdfFieldMap>& kids);
    static std::shared_ptr<CsPdfFieldMap> CreateField();

    ValType GetType() const { return m_type; }
    const CString& GetValue() const { return m_value; }
    const std::shared_ptr<CsPdfFieldMap>& GetKids() const { return m_kids; }

private:
    CString m_value;
    std::shared_ptr<CsPdfFieldMap> m_kids;
    ValType m_type = ValType::Value;
};

/// Fills the text fields of a PDF form and makes them read-only. A value for no field, or for a field of
/// another kind, is skipped and named by `GetUnfilledFields`. Nothing here throws, and a failure leaves an
/// old output as it was.
class KAVINA_API CsPdfFormDocument {
public:
    enum class FillStatus { Ok = 0, CannotLoad = 1, CannotWrite = 2 };

    CString InputPath;
    CString OutputPath;
    CsList<CString> TempFiles; ///< Deleted with this object.

    CsPdfFormDocument() = default;
    ~CsPdfFormDocument();
    CsPdfFormDocument(const CsPdfFormDocument&) = delete;
    CsPdfFormDocument& operator=(const CsPdfFormDocument&) = delete;

    /// These three hold until a form has been loaded and filled. With either password the result is
    /// encrypted with AES-128. The stamp is drawn at the field "stampField"; null means none.
    void SetPassword(const CString& ownerPassword) { m_next.ownerPassword = ownerPassword; }
    void SetUserPassword(const CString& password) { m_next.userPassword = password; }
    void SetStampImage(const CsGdiplusImage* image) { m_next.stamp = image ? *image : CsGdiplusImage(); }

    bool FillForm(const std::shared_ptr<CsPdfFieldMap>& values);
    FillStatus GetStatus() const { return m_status; }
    /// The full names, as "firma.ulice", of the values of the last fill that found no text field to show
    /// them.
    const CsList<CString>& GetUnfilledFields() const { return m_unfilled; }

    /// Opens the output on the desktop. One in the temporary folder joins `TempFiles`.
    void Preview();

private:
    struct NextFill {
        CString userPassword;
        CString ownerPassword;
        CsGdiplusImage stamp;
    };

    NextFill m_next;
    FillStatus m_status = FillStatus::Ok;
    CsList<CString> m_unfilled;
};

} // namespace kavina
