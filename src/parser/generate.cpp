#include "parser/generate.h"

namespace parser {

GenerationOutcome generateX12(const GenerationRequest&)
{
    GenerationOutcome g;
    g.error = "X12 generation is not available yet";
    return g;
}

} // namespace parser
