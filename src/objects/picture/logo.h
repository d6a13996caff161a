#pragma once

#include "objects/object.h"

namespace kavina {

/// The place of a picture that the host supplies. A designer's document shows a labelled box on the screen.
/// It prints the picture when its host has lent it one, and else shows the box in the preview and prints
/// nothing.
class CoCompanyPicture : public CoObj {
public:
    using CoObj::CoObj;

    void Draw(CDC& dc, CPoint origin, IObjectView* view) override;
    void Serialize(CArchive& archive) override;
    void XmlExchange(CsRPdocXML& xml, const XmlElement& at) override;

    void MoveHandleTo(Handle handle, CPoint point, IObjectView& view) override;
    bool SetNaturalSize() override;
    CString GetKindName() const override;
    CsObjectMenu GetContextMenu() const override;
    void LoadProperties(ObjectPageSet& pages) override;
    void ApplyProperties(ObjectPageSet& pages) override;

protected:
    struct Traits {
        CString element;
        CString caption;
        CString description;
        CSize proportions;
    };

    virtual const Traits& GetTraits() const = 0;
    virtual void DrawPicture(CDC& dc, const CRect& box) const = 0;
    virtual bool HasPicture() const = 0;
};

class CoLogo final : public CoCompanyPicture {
public:
    using CoCompanyPicture::CoCompanyPicture;

private:
    std::unique_ptr<CoObj> Copy() const override;
    const Traits& GetTraits() const override;
    void DrawPicture(CDC& dc, const CRect& box) const override;
    bool HasPicture() const override;
};

class CoStamp final : public CoCompanyPicture {
public:
    using CoCompanyPicture::CoCompanyPicture;

private:
    std::unique_ptr<CoObj> Copy() const override;
    const Traits& GetTraits() const override;
    void DrawPicture(CDC& dc, const CRect& box) const override;
    bool HasPicture() const override;
};

} // namespace kavina
