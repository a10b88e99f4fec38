#pragma once
// What the files under templates/ define: each kind's template, tagged with the kind of the
// catalogue it belongs to, and the shared snippets. Only templates.cpp reads them.

#include "kinds/kinds.h"

#include <string_view>

namespace mapping::templates {

struct TemplateFile {
    kinds::Kind kind;
    std::string_view text;
};

extern const std::string_view kShared;
extern const TemplateFile kInstitutional837, kRemittance835, kStatusInquiry276, kStatusResponse277,
    kEligibilityInquiry270, kEligibilityResponse271, kReviewRequest278, kReviewResponse278, kEnrollment834,
    kProfessional837, kDental837, kPaymentOrder820;

} // namespace mapping::templates
