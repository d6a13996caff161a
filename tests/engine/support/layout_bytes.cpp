#include "engine/support/layout_bytes.h"

#include "kavina/cstring.h"
#include "kavina/geometry.h"

#include <map>

namespace kavina::test {
namespace {

const CString kHeaderCaption = u8"Hlavička sestavy  ";
const CString kItemCaption = u8"Položka  ";

class Writer {
public:
    explicit Writer(const LayoutBytes& layout) : m_layout(layout), m_version(layout.version) {}

    std::string Document() {
        Head();
        Word(1), Text(u8"Poznámka");
        Formulas();
        Dword(0xF0FFFF);
        if (m_version >= 7)
            Word(1), Word(1), Font();
        Word(0), Dword(m_layout.sectionCount);

        const bool framesInEndSection = m_version < 5;
        Section(1, kHeaderCaption, 1, 300, framesInEndSection ? 1 : 2);
        TextObject();
        if (!framesInEndSection)
            Object("CoRamec"), Frame(3, 0, {10, -20, 900, -355}, 40, kItemCaption);
        Section(4, kItemCaption, 3, 50, framesInEndSection ? 2 : 1);
        if (framesInEndSection)
            Object("CoRamec"), Frame(3, 0, {10, 295, 900, -40}, 20, kHeaderCaption);
        Object("CoLinka"), Word(0), Frame(5, 4, {0, -45, 2700, -45}, 45, kItemCaption), Word(0);

        Dword(m_layout.oleItemCount);
        return m_bytes;
    }

private:
    void Word(unsigned value) { m_bytes += {static_cast<char>(value), static_cast<char>(value >> 8)}; }
    void Dword(unsigned value) { Word(value), Word(value >> 16); }
    void Text(const CString& text) { m_bytes += static_cast<char>(text.GetLength()) + text.Bytes(); }
    int Length(int tenths) const { return m_version < 6 ? tenths * 10 : tenths; }

    /// Classes and objects are numbered together, from 1.
    void Object(const std::string& className, int schema = 1) {
        if (const auto [known, isNew] = m_classes.try_emplace(className, m_nextTag); isNew) {
            Word(0xFFFF), Word(schema), Word(className.size());
            m_bytes += className;
            ++m_nextTag;
        } else {
            Word(0x8000 | known->second);
        }
        ++m_nextTag;
    }

    void Head() {
        Word(m_version);
        if (m_version >= 9)
            Word(1); // RepUseDecimal
        if (m_version >= 3)
            Dword(77); // SelIDCounter
        if (m_version >= 2)
            Word(8); // GroupCount
        Word(m_layout.dilu), Word(0), Word(0);
        for (const int length : {2700, 210, 110, 100, 130, 2970, 2100})
            Word(Length(length));
        Word(1), Word(3), Word(Length(21)), Word(Length(22));
        for (const int count : {4, 1, 3, 7, 2})
            Word(count);
        Text("1");
    }

    void Formulas() {
        Word(0), Dword(1);
        Object("CiVzorec", 0), Word(0), Text("Sazba"), Text("21;");
        Word(0), Dword(1);
        Object("CeConst", 0), Word(0), Word(0), Word(kConstantOperator), Word(0), Word(0), Dword(21);
    }

    void Font() {
        for (const int value : {120, 0, 0, 0, 700})
            Dword(value);
        m_bytes += std::string("\1\0\0\xEE\0\0\0\x12", 8);
        m_bytes += "Arial" + std::string(27, '\0');
    }

    void Common(int id, int shape, const CRect& pos, int pen, const CString& condition = {}) {
        const int version = m_version >= 8 ? 4 : m_version >= 6 ? 3 : m_version >= 3 ? 2 : m_version - 1;
        Word(version);
        if (version >= 4)
            Dword(!condition.IsEmpty()), Text(condition);
        if (version >= 2)
            Word(0); // JenCary
        if (version >= 1)
            Dword(id);
        Word(shape);
        for (const int length : {10, 10, pos.left, pos.top, pos.right, pos.bottom, 25, 25})
            Dword(Length(length));
        // An old pen has its width instead, and that decides.
        if (version < 3)
            Word(pen != 0), Dword(6), Dword(pen ? 16 : 0), Dword(pen ? 16 : 0);
        else
            Word(pen);
        Dword(0x0000FF), Word(0), Dword(0), Dword(0xC0C0C0), Dword(0);
    }

    void Section(int id, const CString& caption, int kind, int height, int objects) {
        const int version = m_version / 2;
        Object("CoSekce"), Word(version), Common(id, 6, {0, -height - 15, 5400, -height}, 0);
        for (int flag = 2; flag <= version; ++flag)
            Word(0);
        Text(""), Word(0);
        Word(0), Word(kind == 1), Word(0), Word(0), Word(0); // Only PageBefore.
        Text(caption), Word(kind), Word(0);
        if (version == 0)
            Word(0), Word(0);
        Word(0);
        Word(0), Dword(objects);
    }

    void TextObject() {
        const int version = m_version >= 9 ? 11 : m_version >= 7 ? 5 : 4;
        Object(m_layout.textClass), Word(version), Common(2, 0, {100, -50, 1100, -120}, 0, "@Sazba");
        if (version == 11) {
            Dword(0), Dword(0), Dword(0), Text(""), Dword(0), Dword(0), Dword(0);
            Text("0"), Word(0), Word(5);
        }
        Word(1), Word(0), Word(1), Word(0), Text("");
        Text(u8"Příliš žluťoučký"), Dword(0x800000);
        version >= 5 ? Word(0) : Font();
        Word(120), Word(0), Word(0), Word(2), Word(0), Word(0);
        Word(0), Dword(0);
    }

    void Frame(int id, int shape, const CRect& pos, int depth, const CString& section) {
        Word(0), Common(id, shape, pos, 3), Word(Length(depth)), Text(section);
    }

    static constexpr int kConstantOperator = 1;

    const LayoutBytes& m_layout;
    int m_version;
    std::string m_bytes;
    std::map<std::string, int> m_classes;
    int m_nextTag = 1;
};

} // namespace

std::string LayoutBytes::Make() const {
    return Writer(*this).Document();
}

} // namespace kavina::test
