// 278 health care services review request: one record per subscriber (HL 22).
#include "mapping/templates/template_file.h"

namespace mapping::templates {

extern const TemplateFile kReviewRequest278{kinds::Kind::ReviewRequest278, R"TEMPLATE(
#use review
)TEMPLATE"};

} // namespace mapping::templates
