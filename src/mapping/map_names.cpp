#include "mapping/map_names.h"

namespace mapping {

const std::array<MapKind, kKindCount>& mapKinds()
{
    static const std::array<MapKind, kKindCount> kinds{{
        {1, "837 Institutional Claim", "004010X096A1.cfg", "005010X223A2.cfg", "837I.cfg", "837I",
         "********* 837I Claim Submission Configuration"},
        {2, "835 Remittance Advice", "004010X091A1.cfg", "005010X221.cfg", "835.cfg", "835",
         "********* 835 Claim Submission Configuration"},
        {3, "276 Claim Status", "004010X093A1A.cfg", "005010X212A.cfg", "276.cfg", "276",
         "*********  276 Claim Status Inquiry Configuration"},
        {4, "277 Status Response", "004010X093A1B.cfg", "005010X212B.cfg", "277.cfg", "277",
         "********* 277 Claim Status Response Configuration"},
        {5, "270 Eligibility Inquiry", "004010X092A1A.cfg", "005010X279A.cfg", "270.cfg", "270",
         "********* 270 Eligibility Inquiry Configuration"},
        {6, "271 Eligibility Response", "004010X092A1B.cfg", "005010X279B.cfg", "271.cfg", "271",
         "********* 271 Eligibility Response Configuration"},
        {7, "278 Review Request", "004010X094A1A.cfg", "005010X217A.cfg", "278a.cfg", "278",
         "********* 278 Health Care Services Review Request Configuration"},
        {8, "278 Review Response", "004010X094A1B.cfg", "005010X217B.cfg", "278b.cfg", "278", ""},
        {9, "834 Enrollment", "004010X095A1.cfg", "005010X220.cfg", "834.cfg", "834",
         "********* 834 Benefit Enrollment and Maintenance"},
        {10, "837 Professional Claim", "004010X098A1.cfg", "005010X222A2.cfg", "837p.cfg", "837P",
         "********* 837P Claim Submission Configuration"},
        {11, "837 Dental Claim", "004010X097A1.cfg", "005010X224A2.cfg", "837d.cfg", "837D",
         "********* 837D Claim Submission Configuration"},
        {12, "820 Payment Order", "004010X061A1.cfg", "005010X218.cfg", "820.cfg", "820", "********* 820"},
    }};
    return kinds;
}

const MapKind* mapKind(int number)
{
    if (number < 1 || number > kKindCount)
        return nullptr;
    return &mapKinds()[static_cast<std::size_t>(number - 1)];
}

std::string proposedFileName(int kind, MapVersion version)
{
    const MapKind* k = mapKind(kind);
    if (!k)
        return {};
    switch (version) {
    case MapVersion::V4010:
        return k->name4010;
    case MapVersion::V5010:
        return k->name5010;
    case MapVersion::TransactionBased:
        return k->nameTransaction;
    case MapVersion::None:
        break;
    }
    return {};
}

} // namespace mapping
