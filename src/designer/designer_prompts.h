#pragma once

#include "preview/preview_prompts.h"

namespace kavina {

/// The window prompts with the dialogs that making and opening a layout may need.
class CsDesignerPrompts : public CsPreviewPrompts {
public:
    LayoutUpdate ChooseLayoutUpdate(const CString& reportName) override;
    std::optional<FieldConversion> ConvertField(const FieldConversionRequest& request) override;
    std::optional<DataSourceChoice> ChooseDataSource(const std::vector<DataSource>& sources) override;
    bool ChooseFirstLabel(LabelSheet& sheet) override;
};

} // namespace kavina
