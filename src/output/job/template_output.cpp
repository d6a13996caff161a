#include "output/job/template_output.h"

#include "engine/document.h"
#include "engine/files/file_state.h"
#include "engine/model/run_state.h"
#include "engine/model/validation.h"
#include "output/job/print_job.h"
#include "toolkit/error_processor.h"

namespace kavina {
namespace {

void ReportUnsupported() {
    GetErrorProcessor()->MessageByText(u8"Sestavy ze šablon nejsou podporovány.");
}

} // namespace

bool IsTemplateReport(const CRpDoc& document) {
    const ReportFileKind kind = document.File().kind;
    return kind != ReportFileKind::Layout && kind != ReportFileKind::PrintBackup;
}

bool OutputTemplateReport(CsPrintJob& job, TemplateOutput) {
    ReportUnsupported();
    job.ReportPrintCount(0);
    return false;
}

void ValidateTextTemplate(CRpDoc& document) {
    ReportUnsupported();
    document.Run().valid = false;
    ReportValidation(document);
}

void ValidateWordTemplate(CRpDoc& document) {
    ValidateTextTemplate(document);
}

} // namespace kavina
