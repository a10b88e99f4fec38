// 278 health care services review response: the request's body.
#include "mapping/templates/template_file.h"

namespace mapping::templates {

extern const TemplateFile kReviewResponse278{kinds::Kind::ReviewResponse278, R"TEMPLATE(
#use review
)TEMPLATE"};

} // namespace mapping::templates
