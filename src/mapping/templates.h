#pragma once
// The built-in map templates, one text per kind, and the small language they are written in.
//
// A template is the body of a map (header keys, FIELD=, SEGMENT= and SCREEN= lines) with a
// few directive lines, each starting with "#":
//   #if T1 T2 ...   lines kept only when every token holds ("!" in front negates);
//                   tokens: 4010 5010 tb (version columns), billing batch subscriber patient
//                   coverage sprov provadj (the generator's yes/no answers)
//   #else / #end    the other branch / end of the innermost block
//   #lines          repeated for service lines 1..N; {n} is the line number; the include
//                   text follows every line when the block is "#lines include"
//   #repeat C       repeated for k = 1..count C (DX PROC SPAN OCC VAL COND TREAT ADMIT VISIT P M);
//                   {k} is k, {_k} is "_k" and {ok} is k, both empty when the count is 1
//   #slots S        repeated for slot j = 1..S; {j} is j, {jj} is j with two digits
//   #each A:a B:b   repeated per item; {p} is the part before the colon, {q} the part after
//   #use NAME       the shared snippet NAME, expanded in place
// A token that is a kind's template name in the catalogue of kinds (dental_837d, ...) holds
// for that kind only.
// {v:a|b|c} picks a for 4010, b for 5010, c for transaction based (and for no version).
// Trailing commas of FIELD= lines are dropped, so optional placeholders can end a line.

#include "mapping/map_names.h"

#include <string>
#include <string_view>

namespace mapping {

struct TemplateAnswers {
    long serviceLines = 10;
    std::string includeText;
    bool billingProvider = true;
    bool billingBatch = true;
    bool subscriber = true;
    bool patient = true;
    bool coverage = true;
    bool serviceProvider = true;
    bool providerAdjustments = false;
    long providerAdjustmentSegments = 1;
    long otherDiagnosis = 1;
    long otherProcedure = 1;
    long occurrenceSpan = 1;
    long occurrenceCode = 1;
    long valueCode = 1;
    long conditionCode = 1;
    long treatmentCode = 1;
    long admittingDiagnosis = 1;
    long visitReason = 1;
    long messageSegments = 1;
};

// The template text of a kind; empty for a kind no map is made for.
std::string_view templateText(kinds::Kind kind);

// Expands a template; lines are returned joined by CR LF, each line ended.
std::string expandTemplate(std::string_view text, kinds::Kind kind, MapVersion version,
                           const TemplateAnswers& answers);
// A shared piece of template text, taken in with "#use name".
std::string_view sharedSnippet(const std::string& name);

} // namespace mapping
