// 278 health care services review response: the request's body.
#include <string_view>

namespace mapping::templates {

extern const std::string_view kKind08 = R"TEMPLATE(
#use review
)TEMPLATE";

} // namespace mapping::templates
