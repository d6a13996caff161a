/*
 * Ties the class names in stored reports to the C++ classes behind them, once for binary archives
 * and once for XML. UseForObjects has to prepare an archive before objects pass through it.
 * CreateFromXmlName turns an element name into a new object, which the caller then fills.
 */
#include "objects/class_table.h"

#include "objects/barcode/barcode.h"
#include "objects/chart/chart.h"
#include "objects/component/component.h"
#include "objects/field/field.h"
#include "objects/line.h"
#include "objects/ole/ole_object.h"
#include "objects/picture/logo.h"
#include "objects/picture/picture.h"
#include "objects/qr/qr_code.h"
#include "objects/section.h"
#include "objects/text/text.h"
#include "platform/storage/archive.h"

namespace kavina {

namespace {

constexpr std::uint16_t kSchema = 1;

// Wider than the XML table below: it also names CoSekce, CoObj, CoOle and CItemOle, which no
// element of a section's list creates.
constexpr CsArchiveClass kArchiveClasses[] = {
    ArchiveClass<CoField>("CoField", kSchema), ArchiveClass<CoText>("CoText", kSchema),
    ArchiveClass<CoSekce>("CoSekce", kSchema), ArchiveClass<CoRamec>("CoRamec", kSchema),
    ArchiveClass<CoLinka>("CoLinka", kSchema), ArchiveClass<CoObj>("CoObj", kSchema),
    ArchiveClass<CoKod>("CoKod", kSchema),     ArchiveClass<CoQRcode>("CoQRcode", kSchema),
    ArchiveClass<CoObraz>("CoObraz", kSchema), ArchiveClass<CoLogo>("CoLogo", kSchema),
    ArchiveClass<CoStamp>("CoStamp", kSchema), ArchiveClass<CoGraf>("CoGraf", kSchema),
    ArchiveClass<CoKomp>("CoKomp", kSchema),   ArchiveClass<CoOle>("CoOle"),
    ArchiveClass<CItemOle>("CItemOle"),
};

struct XmlClass {
    std::string_view element;
    std::unique_ptr<CoObj> (*create)();
};

// Gives each listed class the same function signature, so that the table can hold plain function
// pointers; T needs a default constructor.
template <typename T>
std::unique_ptr<CoObj> Create() {
    return std::make_unique<T>();
}

// What may stand in a section's list of objects.
constexpr XmlClass kXmlClasses[] = {
    {"oField", Create<CoField>}, {"oText", Create<CoText>}, {"oRamec", Create<CoRamec>},
    {"oLinka", Create<CoLinka>}, {"oKod", Create<CoKod>},   {"oQRcode", Create<CoQRcode>},
    {"oObraz", Create<CoObraz>}, {"oLogo", Create<CoLogo>}, {"oStamp", Create<CoStamp>},
    {"oGraf", Create<CoGraf>},   {"oKomp", Create<CoKomp>},
};

} // namespace

void UseForObjects(CArchive& archive, IObjectDocument& document) {
    archive.AddClasses(kArchiveClasses);
    archive.SetContext<IObjectDocument>(&document);
    archive.SetContext<IFormulaContext>(&document);
}

// The comparison is exact, and an unknown name gives null, which the caller has to test for.
std::unique_ptr<CoObj> CoObj::CreateFromXmlName(const CString& name) {
    for (const XmlClass& row : kXmlClasses) {
        if (row.element == name.View())
            return row.create();
    }
    return nullptr;
}

} // namespace kavina
