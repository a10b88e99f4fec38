// 278 health care services review request: one record per subscriber (HL 22).
#include <string_view>

namespace mapping::templates {

extern const std::string_view kKind07 = R"TEMPLATE(
#use review
)TEMPLATE";

} // namespace mapping::templates
