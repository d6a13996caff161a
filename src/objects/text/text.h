#pragma once

#include "objects/font_table.h"
#include "objects/object.h"
#include "objects/object_list.h"
#include "objects/section_kind.h"
#include "platform/graphics/text/text_format.h"

namespace kavina {

struct Paragraph;

enum class TextAlignment { Left = 0, Center = 1, Right = 2 };

/// What the author sets on a text. Each comment starts with the stored name.
struct CsTextSettings {
    /// `strData`: the text as written, with its "<:name:>" references and markup.
    CString source;
    /// `bPovolitSeznam`: references are replaced by the values of their items.
    bool hasFields = false;
    /// `bNoPrazdne`.
    bool dropEmptyLines = false;
    /// `bZamena` and `sZamena`.
    bool replaceLineBreaks = false;
    CString lineBreakReplacement;

    /// `nAlignment`.
    TextAlignment alignment = TextAlignment::Left;
    /// `colorFont`.
    COLORREF color = kBlack;
    /// `Formatted`: the text is markup.
    bool formatted = false;
    /// `IsFormatted`: it really has tags, and so is drawn as markup. Evaluating a clone decides this afresh.
    bool hasTags = false;

    /// `WordBreak`: the author allows wrapping.
    bool wordBreak = true;
    /// `bWordBreak`: the box is tall enough to wrap in. `MoveTo` keeps it up to date.
    bool multiLine = false;
    /// `ForceBreakText`: lines break inside words too.
    bool forceBreak = false;
    /// `bRozsirit`: the box's height follows the text.
    bool grows = false;
    /// `Nestrankovat`: a growing text is never split between pages.
    bool keepWhole = false;

    /// `bPravid`, `nPravid` and `Pravid`: one character in each cell, and what empty cells show.
    bool inCells = false;
    int cellCount = 5;
    CString cellFiller = "0";

    friend bool operator==(const CsTextSettings&, const CsTextSettings&) = default;
};

/// `KodNullSekce` and `GroupIDNullSekce`: the section at which sums start again.
struct CsSumReset {
    enSectionKind kind = enSectionKind::ReportHeader;
    int groupId = 0;

    friend bool operator==(const CsSumReset&, const CsSumReset&) = default;
};

/// Where a text goes on after a page break.
struct CsTextSplit {
    /// `IdxRoztrhnout`: how much of the evaluated text is printed already.
    int position = 0;
    /// `NextPageFormat`: the tags that were open there.
    CString format;

    friend bool operator==(const CsTextSplit&, const CsTextSplit&) = default;
};

/// A text as evaluating gave it before any page cut it: what the copies on later pages go on with.
struct CsEvaluatedText {
    CString text;
    bool markup = false; ///< Shown as markup.
};

/// What `FitTextToBottom` does with a first paragraph that does not fit.
enum class TallParagraph {
    KeepWhole,      ///< The box then reaches below the limit.
    SplitAtLineEnd, ///< For when a fresh page has no more room either.
};

enum class TextUpdate { Evaluate, Sample, Reevaluate };

/// A box of text, plain or markup, with inserted fields. The base of data fields, barcodes and QR codes.
///
/// To print one across pages, repeat: `Clone`, `Evaluate`, `CalcBottom`; when it is too tall, set the clone's
/// bottom to the limit and assign the result of `FitTextToBottom` to `Split()` of the source.
class CoText : public CoObj {
public:
    CoText() = default;
    /// With the document's default font, and a size that its first drawing fits to the text.
    CoText(const CRect& pos, IObjectDocument& document);

    CsTextSettings& TextSettings() { return m_settings; }
    const CsTextSettings& TextSettings() const { return m_settings; }
    CsSumReset& SumReset() { return m_sumReset; }
    const CsSumReset& SumReset() const { return m_sumReset; }
    CsTextSplit& Split() { return m_split; }
    const CsTextSplit& Split() const { return m_split; }
    /// One for each item that the source has referred to.
    ClField& Fields() { return m_fields; }
    const ClField& Fields() const { return m_fields; }

    /// `strText`: what is drawn.
    const CString& GetDisplayText() const { return m_displayText; }
    void SetDisplayText(CString text) { m_displayText = std::move(text); }
    /// Whether the display text is drawn as markup.
    bool IsMarkupShown() const { return m_settings.formatted && m_settings.hasTags; }
    bool IsSplittable() const { return m_settings.grows && !m_settings.keepWhole; }

    LOGFONT GetLogFont() const;
    /// Enters the font in the document's table.
    void SetLogFont(const LOGFONT& font);
    const CTabFont& GetFontEntry() const { return *m_font; }
    /// Returns the font that was selected.
    CFont SelectFont(CDC& dc) const;

    /// Becomes a part of `parent` and restarts its sums where that one does.
    void SetParentText(CoText& parent);

    /// The source with its references replaced; an unknown one stays as written.
    void BuildDisplayText(TextUpdate update);
    void Evaluate() override;
    void SetSampleContent() override;
    /// Builds the text again from the values that were evaluated.
    virtual void Reevaluate();

    int CalcBottom() override;
    /// Keeps the paragraphs of an evaluated text that fit above the present bottom, and tells where the rest
    /// starts. Behind the end of the text, evaluating gives an empty one.
    [[nodiscard]] CsTextSplit FitTextToBottom(TallParagraph tall = TallParagraph::KeepWhole);
    /// What evaluating gave, before any page cut it; only while `Split()` is at the start.
    CsEvaluatedText GetEvaluatedText() const { return {m_displayText, IsMarkupShown()}; }
    /// In place of `Evaluate`, for a copy that goes on from `Split()` on a later page: takes the display text
    /// from what an earlier copy evaluated, but only as much as reaches below `room` (or all). So a page
    /// measures about as much as it holds.
    void ContinueText(const CsEvaluatedText& whole, int room);
    int CountLinesInHeight(int height) const;
    /// Sizes a new text, or one that was asked to fit. `Draw` does this first.
    void ApplyPendingFits();
    /// For a text whose maker has chosen its size. Only the minimum height still follows the font.
    void KeepSize();

    void ForEachChild(const std::function<void(CoObj&)>& visit) override;
    void RebindItems(const CsItemRebinding& rebinding) override;
    void Serialize(CArchive& archive) override;
    void XmlExchange(CsRPdocXML& xml, const XmlElement& at) override;
    void Draw(CDC& dc, CPoint origin, IObjectView* view) override;

    void MoveTo(const CRect& pos, IObjectView* view) override;
    void ReattachToSection(IObjectView* view, std::optional<CPoint> dropPoint = {}) override;
    void FitSizeToText(IObjectView* view) override;
    void FitHeightToText(IObjectView* view) override;
    CString GetKindName() const override;
    CsObjectMenu GetContextMenu() const override;
    void LoadProperties(ObjectPageSet& pages) override;
    void ApplyProperties(ObjectPageSet& pages) override;

protected:
    std::unique_ptr<CoObj> Copy() const override;
    void OnCloned() override;
    void OnDocumentChanged() override;

    /// The last step of evaluating, also for a subclass that made the display text itself: removes spaces
    /// before line breaks, decides whether it is markup, and cuts off what earlier pages have printed.
    void FinishDisplayText();
    COLORREF GetShownColor() const;

private:
    struct PendingFits {
        bool minHeight = false;
        bool height = false;
        bool width = false;
    };

    CoField& FieldFor(int item);
    void CleanUpLines();
    void DecideMarkup();

    void SerializeNormal(CArchive& archive);
    void SerializeFlags(CArchive& archive, int version);
    void SerializeBackup(CArchive& archive);
    CString GetBackupText() const;
    void SerializeFont(CArchive& archive, bool whole);
    void ExchangeNormal(CsRPdocXML& xml, const XmlElement& element);
    void ExchangeBackup(CsRPdocXML& xml, const XmlElement& element);
    void ExchangeFont(CsRPdocXML& xml, const XmlElement& element, bool whole);

    TextFormat GetWrapping() const;
    std::vector<Paragraph> MakeParagraphs() const;
    void PrepareMeasuring(CDC& dc) const;
    std::vector<TextLine> MeasureLines(int width, TextFormat wrapping) const;
    int GetLineHeight() const;
    void FitWidth(int textWidth);
    void DrawCells(CDC& dc, const CRect& box) const;
    void DrawCornerMarks(CDC& dc, const CRect& box) const;

    CsTextSettings m_settings;
    CsSumReset m_sumReset;
    CsTextSplit m_split;
    CString m_displayText;
    FontEntry m_font;
    int m_fontHeight = 0; ///< `fontH`, which markup is sized by; plain text uses the entry's height.
    PendingFits m_pending;
    bool m_formatWasTested = false; ///< `IsFormattedWasTested`: only carried from file to file.
    ClField m_fields;
};

} // namespace kavina
