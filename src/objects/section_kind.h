#pragma once

namespace kavina {

/// The numbers are stored in layouts.
enum class enSectionKind {
    Custom = -1,
    Plain = 0,
    ReportHeader = 1,
    PageHeader = 2,
    Item = 3,
    PageFooter = 4,
    ReportFooter = 5,
    GroupHeader = 6,
    GroupFooter = 7,
    Page = 8,
    Sender = 9,
    Label = 10,
    Addressee = 11,
    DesignerCustom = 12,
};

} // namespace kavina
