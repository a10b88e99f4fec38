/*
 * Sets out, as data, each claim field name the viewer can resolve and where its value sits among
 * an 837 claim's segments. build fills a Builder row by row. Each ClaimField carries a search
 * kind, a segment and qualifier to find, and an optional following segment and qualifier to move
 * on to. It also holds the element and component to read, a display format, and flags such as
 * where, header and exactName. claimCatalogue builds the list once and keeps it for the whole run.
 * resolveClaimField indexes the list by name on first use and splits a requested name into the
 * longest catalogue name it begins with plus the rest.
 */
#include "sets/claims/claim_catalogue.h"

#include <algorithm>
#include <tuple>
#include <unordered_map>

namespace viewer {

namespace {

using S = ClaimSearch;
using F = ClaimFormat;
using W = ClaimScope;

// Collects ClaimField rows in catalogue order. Every helper returns a reference to rows.back(),
// which a caller may change at once (.where, .search, .header, .exactName). The reference must not
// be kept past the next add, because push_back can move the vector's storage.
struct Builder {
    std::vector<ClaimField> rows;

    ClaimField& add(std::string name, S search, std::string seg, std::string qual, std::string follow,
                    std::string followQual, int element, int component = 0, F format = F::None)
    {
        ClaimField f;
        f.name = std::move(name);
        f.search = search;
        f.segment = std::move(seg);
        f.qualifier = std::move(qual);
        f.follow = std::move(follow);
        f.followQualifier = std::move(followQual);
        f.element = element;
        f.component = component;
        f.format = format;
        // A row is appended as given, with no check for a name already present.
        rows.push_back(std::move(f));
        return rows.back();
    }
    // claim A*Q -> E[-c]
    ClaimField& claim(std::string name, std::string seg, std::string qual, int e, int c = 0, F fmt = F::None)
    {
        return add(std::move(name), S::Claim, std::move(seg), std::move(qual), "", "", e, c, fmt);
    }
    // claim A*Q, then F*Q2 -> E[-c]
    ClaimField& then(std::string name, std::string seg, std::string qual, std::string follow, std::string q2, int e,
                     int c = 0, F fmt = F::None)
    {
        return add(std::move(name), S::Claim, std::move(seg), std::move(qual), std::move(follow), std::move(q2), e, c,
                   fmt);
    }
    ClaimField& special(std::string name, bool header = false)
    {
        // A special row records no segment, qualifier or element; only its name, kind and optional
        // header flag are set.
        ClaimField& f = add(std::move(name), S::Special, "", "", "", "", 0);
        f.header = header;
        return f;
    }
    ClaimField& line(std::string name, std::string follow, std::string q2, int e, int c = 0, F fmt = F::None)
    {
        // A line row leaves segment and qualifier empty and names its segment in follow and
        // followQualifier. For example, line("DOS", "DTP", "472", 3) describes DTP with 472,
        // element 3.
        return add(std::move(name), S::Line, "", "", std::move(follow), std::move(q2), e, c, fmt);
    }
    ClaimField& header(std::string name, int scope, std::string seg, std::string qual, std::string follow,
                       std::string q2, int e, int c = 0, F fmt = F::None)
    {
        // Any scope other than 1 gives Header2: the receiver's address rows use 2, while its name
        // uses 1. Every header row is also flagged header.
        ClaimField& f = add(std::move(name), scope == 1 ? S::Header1 : S::Header2, std::move(seg), std::move(qual),
                            std::move(follow), std::move(q2), e, c, fmt);
        f.header = true;
        return f;
    }
};

// The name, address and identifier fields of a party read by one NM1 qualifier.
void party(Builder& b, const std::string& prefix, const std::string& q, bool address, bool ids, bool secondary,
           S search = S::Claim)
{
    // The search argument is applied only to the name, address and ID rows. The three secondary-ID
    // rows always take S::Reference, keyed by the party's qualifier in followQualifier.
    b.claim(prefix + "NAME", "NM1", q, 3).search = search;
    if (address) {
        b.then(prefix + "ADDR1", "NM1", q, "N3", "", 1).search = search;
        b.then(prefix + "ADDR2", "NM1", q, "N3", "", 2).search = search;
        b.then(prefix + "CITY", "NM1", q, "N4", "", 1).search = search;
        b.then(prefix + "ST", "NM1", q, "N4", "", 2).search = search;
        b.then(prefix + "ZIP", "NM1", q, "N4", "", 3).search = search;
    }
    if (ids) {
        // IDTYPE and IDCODE read the same element 8; IDTYPE runs it through the NM108 format, and
        // IDCODE keeps the raw code.
        b.claim(prefix + "IDTYPE", "NM1", q, 8, 0, F::DictNm108).search = search;
        b.claim(prefix + "IDCODE", "NM1", q, 8).search = search;
    }
    b.claim(prefix + "ID", "NM1", q, 9).search = search;
    if (secondary) {
        // Type and code both read element 1, and the ID reads element 2; only the type is
        // formatted, through F::DictRef01.
        b.add(prefix + "SECONDARYIDTYPE", S::Reference, "NM1", "", "", q, 1, 0, F::DictRef01);
        b.add(prefix + "SECONDARYIDCODE", S::Reference, "NM1", "", "", q, 1);
        b.add(prefix + "SECONDARYID", S::Reference, "NM1", "", "", q, 2);
    }
}

std::vector<ClaimField> build()
{
    Builder b;

    // Claim header and amounts.
    b.claim("CLAIMID", "CLM", "", 1);
    b.claim("CLAIMAMT", "CLM", "", 2);
    b.special("CLAIMAMTDDDDDD_CC");
    b.special("MULTICLAIMTOTAL");
    b.claim("PATSIGNATURESOURCE", "CLM", "", 10);
    b.claim("RELATEDCAUSECODE", "CLM", "", 11);
    b.then("CLEARINGIDNUMBER", "CLM", "", "REF", "D9", 2);

    // Dates, indicators and references.
    const std::pair<const char*, const char*> dates[] = {
        {"ADJUDDATE", "573"},          {"ORDERDATE", "938"},           {"INITIALTREATMENTDATE", "454"},
        {"REFERRALDATE", "330"},       {"DATELASTSEEN", "304"},        {"ONSETOFILLNESDATE", "431"},
        {"ACUTEMANIFESTATIONDATE", "453"}, {"SIMILARILLNESSONSETDATE", "438"}, {"ACCIDENTDATE", "439"},
        {"LMPDATE", "484"},            {"LASTXRAYDATE", "455"},        {"ESTIMATEDDATEOFBIRTH", "ABC"},
        {"HEARINGVISIONPRESCRIPTIONDATE", "471"}, {"DISABILITYBEGINDATE", "360"}, {"DISABILITYENDDATE", "361"},
        {"DATELASTWORKED", "297"},     {"RETURNTOWORKDATE", "296"},    {"ASSUMEDCAREDATE", "090"},
        {"RELINQUISHEDCAREDATE", "091"}, {"DISCHARGEHOUR", "096"},     {"STATEMENTDATE", "434"},
        {"ADMISSIONDATETIME", "435"},
    };
    // Each date reads element 3 of the DTP that carries its qualifier; for example, ACCIDENTDATE
    // describes DTP with 439.
    for (const auto& [name, q] : dates) {
        ClaimField& f = b.claim(name, "DTP", q, 3);
        // A claim's adjudication date stands with its other payer.
        if (f.name == "ADJUDDATE")
            f.where = W::ClaimThenOtherPayer;
    }
    b.special("DISCHARGEDATE");
    b.claim("PROVSIGNATUREONFILE", "CLM", "", 6, 0, F::YesNo);
    b.claim("PROVACCEPTASSIGNMENTCODE", "CLM", "", 7, 0, F::Assignment);
    b.claim("BENEFITINDICATOR", "CLM", "", 8, 0, F::YesNo);
    b.claim("RELEASEOFINFORMATION", "CLM", "", 9, 0, F::YesNo);
    b.claim("RELATEDCAUSE", "CLM", "", 11, 1, F::RelatedCause);
    b.claim("ADMISSIONTYPECODE", "CL1", "", 1);
    b.claim("ADMISSIONTYPE", "CL1", "", 1, 0, F::AdmissionType);
    b.claim("ADMISSIONSOURCECODE", "CL1", "", 2);
    b.claim("ADMISSIONSOURCE", "CL1", "", 2, 0, F::AdmissionSource);
    b.claim("PATIENTSTATUSCODE", "CL1", "", 3);
    b.claim("PATIENTSTATUS", "CL1", "", 3, 0, F::PatientStatus);
    b.claim("MEDICALRECORDNUMBER", "REF", "EA", 2);
    b.claim("PRIORAUTHORIZATIONNUMBER", "REF", "G1", 2);
    b.claim("ICNDCN", "REF", "F8", 2);
    b.claim("EMPLOYERIDNUM", "REF", "EI", 2);
    b.claim("TAXONOMYCODE", "PRV", "PE", 3);
    b.claim("PATIENTAMOUNTPAID", "AMT", "F5", 2);
    b.claim("TOTALPURCHASEDSERVICEAMOUNT", "AMT", "NE", 2);
    // Gives six rows, CLAIMNOTEADD to CLAIMNOTETPO, each reading element 2 of the NTE whose
    // qualifier is the same code as the name's suffix.
    for (const char* q : {"ADD", "CER", "DCP", "DGN", "PMT", "TPO"})
        b.claim(std::string("CLAIMNOTE") + q, "NTE", q, 2);
    // Reads the same DTP with 573 as ADJUDDATE, but takes component 1 of element 3, under the same
    // ClaimThenOtherPayer scope.
    b.claim("CLAIMPAIDDATE", "DTP", "573", 3, 1).where = W::ClaimThenOtherPayer;
    b.claim("PAYERPRIORPAYMENT", "AMT", "C4", 2);

    // Other payer and coordination of benefits.
    const std::pair<const char*, const char*> cob[] = {
        {"COBPAYERPAIDAMT", "D"}, {"COBAPPROVEDAMT", "AAE"}, {"COBPAYERALLOWEDAMT", "B6"}, {"COBPATRESPONSE", "F2"},
        {"COBCOVEREDAMT", "AU"},  {"COBDISCOUNTAMT", "D8"},  {"COBPERDAYLIMIT", "DY"},     {"COBPATPAIDAMT", "F5"},
        {"COBTAX", "T"},          {"COBCLMTOTTAX", "T2"},
    };
    // Every COB amount is AMT element 2 under its qualifier, scoped to the other payer.
    // COBPATPAIDAMT uses F5 just as PATIENTAMOUNTPAID does, so only the scope tells the two apart.
    for (const auto& [name, q] : cob)
        b.claim(name, "AMT", q, 2).where = W::OtherPayer;
    // The other subscriber's loop: its SBR opens it, its OI, then its subscriber's and payer's names.
    b.then("OISUBORDER", "OI", "", "SBR", "", 1, 0, F::DictSbr01).where = W::OtherPayer;
    b.then("OISUBID", "OI", "", "NM1", "IL", 9).where = W::OtherPayer;
    b.then("OISUBLNAME", "OI", "", "NM1", "IL", 3).where = W::OtherPayer;
    b.then("OISUBFNAME", "OI", "", "NM1", "IL", 4).where = W::OtherPayer;
    b.then("OISUBMI", "OI", "", "NM1", "IL", 5).where = W::OtherPayer;
    // The other payer's address is the one of its own name, not the other subscriber's.
    for (const auto& [name, seg, e] : {std::tuple<const char*, const char*, int>{"OIPAYERADDR1", "N3", 1},
                                       {"OIPAYERADDR2", "N3", 2}, {"OIPAYERCITY", "N4", 1},
                                       {"OIPAYERSTATE", "N4", 2}, {"OIPAYERZIP", "N4", 3}})
        b.add(name, S::Address, "OI", "", seg, "PR", e).where = W::OtherPayer;
    b.then("OIPAYERID", "OI", "", "NM1", "PR", 9).where = W::OtherPayer;
    b.then("OIPAYERNAME", "OI", "", "NM1", "PR", 3).where = W::OtherPayer;
    b.then("OIPAYERMEMNUM", "OI", "", "REF", "1W", 2).where = W::OtherPayer;
    b.then("OIPAYERCLINUM", "OI", "", "REF", "23", 2).where = W::OtherPayer;
    b.then("OIPAYERPOLNUM", "OI", "", "REF", "IG", 2).where = W::OtherPayer;
    b.then("OIPAYERSSN", "OI", "", "REF", "SY", 2).where = W::OtherPayer;

    // Claim codes and diagnoses.
    b.then("SEGMENTNOTE", "NM1", "IL", "DMG", "", 3).where = W::Subscriber;
    // POSDESC, FACILITYCODEVALUE and POSCODE all read component 1 of CLM element 5 and differ only
    // in format. FREQUENCYTYPECODE and FREQUENCYCODE both read component 3.
    b.claim("POSDESC", "CLM", "", 5, 1, F::DictClm051);
    b.claim("FACILITYCODEVALUE", "CLM", "", 5, 1);
    b.claim("POSCODE", "CLM", "", 5, 1);
    b.claim("FACILITYCODEQUALIFIER", "CLM", "", 5, 2);
    b.claim("FREQUENCYTYPECODE", "CLM", "", 5, 3);
    b.claim("FREQUENCYCODE", "CLM", "", 5, 3);
    b.special("TYPEOFBILL");
    b.special("K3DATA");
    // Qualifier strings such as "ABK|BK" hold several codes separated by '|'. The code itself is
    // component 2 of the HI element.
    b.claim("PRINCIPALDX", "HI", "ABK|BK", 1, 2);
    b.claim("ADMITDX", "HI", "ABJ|BJ", 2, 2);
    b.claim("ECODE", "HI", "ABN|BN", 3, 2);
    b.claim("DRG", "HI", "DR", 1, 2);
    // DX1 to DX12 read HI elements 1 to 12 with no qualifier, and DX1_XX to DX4_XX repeat elements
    // 1 to 4. "DX1" begins "DX10", "DX11", "DX12" and "DX1_XX", so resolveClaimField's
    // longest-prefix search decides among them.
    for (int i = 1; i <= 12; ++i)
        b.claim("DX" + std::to_string(i), "HI", "", i, 2);
    for (int i = 1; i <= 4; ++i)
        b.claim("DX" + std::to_string(i) + "_XX", "HI", "", i, 2);
    b.claim("PRINCIPLEPROC", "HI", "BBR|BR|BP", 1, 2);
    // Reads component 4 of the same first HI element whose component 2 PRINCIPLEPROC reads.
    b.claim("PRINCIPLEPROCDATE", "HI", "BP|BR", 1, 4);

    // Repeating code families.
    struct Family {
        const char* name;
        const char* qualifiers;
        int component;
        const char* letter;
    };
    // Each family names the qualifiers its HI element may carry, the component to read, and the
    // codes kept in letterQualifiers; OTHERPROC and OTHERPROCDATE share "BO|BQ" there.
    const Family families[] = {
        {"OTHERDX", "ABF|BF", 2, "BF"},          {"OTHERPROC", "BO|BQ", 2, "BO|BQ"},
        {"OTHERPROCDATE", "BBQ|BQ|BO", 4, "BO|BQ"}, {"OCCURRENCESPAN", "BI", 2, "BI"},
        {"OCCURRENCECODE", "BH", 2, "BH"},       {"OCCURRENCEDATE", "BH", 4, "BH"},
        {"VALUECODE", "BE", 2, "BE"},            {"VALUEAMOUNT", "BE", 5, "BE"},
        {"VALUEQTY", "BE", 6, "BE"},             {"CONDITIONCODE", "BG", 2, "BG"},
        {"CONDITIONDATE", "BG", 4, "BG"},        {"TREATMENTCODE", "TC", 2, "TC"},
    };
    // Family rows leave the element at 0 and fix only the component; for example, VALUEAMOUNT
    // reads component 5 and VALUEQTY component 6.
    for (const Family& f : families)
        b.add(f.name, S::Family, "HI", f.qualifiers, "", "", 0, f.component).letterQualifiers = f.letter;

    // Subscriber, payer and patient.
    auto sub = [&](std::string name, std::string seg, std::string q, std::string follow, std::string q2, int e,
                   F fmt = F::None) -> ClaimField& {
        ClaimField& f = b.then(std::move(name), std::move(seg), std::move(q), std::move(follow), std::move(q2), e, 0, fmt);
        f.search = S::Subscriber;
        return f;
    };
    // sub rows are then() rows with the search switched to S::Subscriber. The returned row lets
    // callers set exactName or where.
    sub("SUBID", "NM1", "IL", "", "", 9);
    sub("SUBLNAME", "NM1", "IL", "", "", 3);
    sub("SUBFNAME", "NM1", "IL", "", "", 4);
    // exactName makes SUBMI match only when the whole name is asked for. A name in no row, such as
    // "SUBMITTERXYZ", is therefore not read as SUBMI plus "TTERXYZ".
    sub("SUBMI", "NM1", "IL", "", "", 5).exactName = true;
    sub("SUBNAMEPREFIX", "NM1", "IL", "", "", 6);
    sub("SUBNAMESUFIX", "NM1", "IL", "", "", 7);
    sub("SUBADDR1", "NM1", "IL", "N3", "", 1);
    sub("SUBADDR2", "NM1", "IL", "N3", "", 2);
    sub("SUBCITY", "NM1", "IL", "N4", "", 1);
    sub("SUBST", "NM1", "IL", "N4", "", 2);
    sub("SUBZIP", "NM1", "IL", "N4", "", 3);
    sub("SUBDOB", "NM1", "IL", "DMG", "", 2);
    sub("SUBSEX", "NM1", "IL", "DMG", "", 3);
    sub("SUBMSTATUS", "NM1", "IL", "DMG", "", 4);
    sub("SUBACCOUNTID", "NM1", "IL", "REF", "FY", 2);
    sub("SUBSSN", "NM1", "IL", "REF", "SY", 2);
    sub("SUBORDERCODE", "SBR", "", "", "", 1);
    sub("SUBORDER", "SBR", "", "", "", 1, F::DictSbr01);
    sub("SUBREL", "SBR", "", "", "", 2, F::DictSbr02);
    sub("SUBGROUPID", "SBR", "", "", "", 3);
    sub("SUBGROUPNAME", "SBR", "", "", "", 4);
    // SUBCLMTYPECODE is a special row, while SUBCLMTYPE reads SBR element 9 through its dictionary
    // format.
    b.special("SUBCLMTYPECODE");
    sub("SUBCLMTYPE", "SBR", "", "", "", 9, F::DictSbr09);
    // The payer of the subscriber's level, whichever claim k is.
    b.claim("PAYERNAME", "NM1", "PR", 3).where = W::Subscriber;
    b.claim("PAYERID", "NM1", "PR", 9).where = W::Subscriber;
    b.then("PAYERADDR1", "NM1", "PR", "N3", "", 1).where = W::Subscriber;
    b.then("PAYERADDR2", "NM1", "PR", "N3", "", 2).where = W::Subscriber;
    b.then("PAYERCITY", "NM1", "PR", "N4", "", 1).where = W::Subscriber;
    b.then("PAYERSTATE", "NM1", "PR", "N4", "", 2).where = W::Subscriber;
    b.then("PAYERZIP", "NM1", "PR", "N4", "", 3).where = W::Subscriber;
    // The patient of claim k: its dependent level when it has one.
    auto pat = [&](std::string name, std::string seg, std::string q, std::string follow, int e, F fmt = F::None) {
        sub(std::move(name), std::move(seg), std::move(q), std::move(follow), "", e, fmt).where = W::Patient;
    };
    // pat rows keep sub's S::Subscriber search and change only the scope to W::Patient.
    pat("PATLNAME", "NM1", "QC", "", 3);
    pat("PATFNAME", "NM1", "QC", "", 4);
    pat("PATMI", "NM1", "QC", "", 5);
    pat("PATADDR1", "NM1", "QC", "N3", 1);
    pat("PATADDR2", "NM1", "QC", "N3", 2);
    pat("PATCITY", "NM1", "QC", "N4", 1);
    pat("PATST", "NM1", "QC", "N4", 2);
    pat("PATZIP", "NM1", "QC", "N4", 3);
    pat("PATDOB", "NM1", "QC", "DMG", 2);
    pat("PATSEX", "NM1", "QC", "DMG", 3);
    pat("PROPERYCASUALTYCLAIMNUMBER", "NM1", "QC", "REF", 2);
    pat("PATREL", "PAT", "", "", 1, F::DictPat01);

    // Claim-level parties.
    for (const auto& [prefix, q] : {std::pair<const char*, const char*>{"REF", "DN"}, {"ATTEND", "71"}, {"OPERATE", "72"}}) {
        // Follows the same pattern as party() but with last and first name and no address. ID type
        // and ID come from the NM1, plus the three S::Reference secondary-ID rows.
        const std::string p = prefix;
        b.claim(p + "LNAME", "NM1", q, 3);
        b.claim(p + "FNAME", "NM1", q, 4);
        b.claim(p + "IDTYPE", "NM1", q, 8, 0, F::DictNm108);
        b.claim(p + "ID", "NM1", q, 9);
        b.add(p + "SECONDARYIDTYPE", S::Reference, "NM1", "", "", q, 1, 0, F::DictRef01);
        b.add(p + "SECONDARYIDCODE", S::Reference, "NM1", "", "", q, 1);
        b.add(p + "SECONDARYID", S::Reference, "NM1", "", "", q, 2);
    }
    // RENIDTYPECODE and RENIDTYPE read the same element 8, raw and formatted.
    b.claim("RENLNAME", "NM1", "82", 3);
    b.claim("RENFNAME", "NM1", "82", 4);
    b.claim("RENIDTYPECODE", "NM1", "82", 8);
    b.claim("RENIDTYPE", "NM1", "82", 8, 0, F::DictNm108);
    b.claim("RENID", "NM1", "82", 9);
    // This is the only row in the catalogue that sets needsValue.
    b.add("RENSECONDARYIDTYPE", S::Reference, "NM1", "", "", "82", 1, 0, F::DictRef01).needsValue = true;
    b.add("RENSECONDARYIDCODE", S::Reference, "NM1", "", "", "82", 1);
    b.add("RENSECONDARYID", S::Reference, "NM1", "", "", "82", 2);
    // "FACILITY" reads NM1*77 in 5010 and NM1*FA before; the lookup swaps the qualifier.
    party(b, "FACILITY", "FA", true, true, true);
    // These three locations get name, address and ID rows, but no ID type, ID code or secondary-ID
    // rows.
    party(b, "SERVICELOCATION", "77", true, false, false);
    party(b, "ILAB", "LI", true, false, false);
    party(b, "TLAB", "TL", true, false, false);

    // Service lines.
    b.line("PROC", "SV1", "", 1, 2);
    b.line("PPROC", "SV1", "", 1, 2);
    b.line("MODA", "SV1", "", 1, 3);
    b.line("MODB", "SV1", "", 1, 4);
    b.line("MODC", "SV1", "", 1, 5);
    b.line("AMT", "SV1", "", 2);
    b.special("DDDDDD_CC");
    b.line("UNITS", "SV1", "", 4);
    b.line("POSLINECODE", "SV1", "", 5);
    // DXLINK and SUPDXLINKA both read component 1 of SV1 element 7.
    b.line("DXLINK", "SV1", "", 7, 1);
    b.line("SUPDXLINKA", "SV1", "", 7, 1);
    b.line("SUPDXLINKB", "SV1", "", 7, 2);
    b.line("SUPDXLINKC", "SV1", "", 7, 3);
    b.line("SUPDXLINKD", "SV1", "", 7, 4);
    b.line("POSLINEDESC", "SV1", "", 5, 0, F::DictClm051);
    b.line("PRICEAMT", "HCP", "", 2);
    b.line("PRICEREF", "HCP", "", 4);
    b.line("LINEITEMCONTROLNUMBER", "REF", "6R", 2);
    b.line("DOS", "DTP", "472", 3);
    b.line("DDOS", "DTP", "472", 3);
    b.special("MM_DD_YY_DOSF");
    b.special("MM_DD_YY_DOST");
    // ILINE is the only line row with element 0, paired with the F::SegmentId format.
    b.line("ILINE", "SV2", "", 0, 0, F::SegmentId);
    b.line("IREVCODE", "SV2", "", 1);
    b.line("IPROCTYPE", "SV2", "", 2, 1);
    b.line("IPROC", "SV2", "", 2, 2);
    b.line("IMODA", "SV2", "", 2, 3);
    b.line("IMODB", "SV2", "", 2, 4);
    b.line("IMODC", "SV2", "", 2, 5);
    b.line("IMODD", "SV2", "", 2, 6);
    b.line("IAMT", "SV2", "", 3);
    // IUNITS and IUNITSQTY share SV2 element 5, while IUNITSTYPE reads element 4 through the
    // unit-type format.
    b.line("IUNITSTYPE", "SV2", "", 4, 0, F::UnitType);
    b.line("IUNITS", "SV2", "", 5);
    b.line("IUNITSQTY", "SV2", "", 5);
    b.line("IUNITSRATE", "SV2", "", 6);
    // IDOS reads the same DTP with 472 as DOS and DDOS.
    b.line("IDOS", "DTP", "472", 3);
    b.line("IADJUDDATE", "DTP", "573", 3);
    b.line("IADJUDID", "SVD", "", 1);
    b.line("IADJUDAMT", "SVD", "", 2);
    b.line("NDCCODE", "LIN", "", 3);
    b.line("NDCUNITPRICE", "CTP", "", 3);
    b.line("NDCUNITS", "CTP", "", 4);
    b.line("DPROC", "SV3", "", 1, 2);
    b.line("DMODA", "SV3", "", 1, 3);
    b.line("DMODB", "SV3", "", 1, 4);
    b.line("DMODC", "SV3", "", 1, 5);
    b.line("DAMT", "SV3", "", 2);
    b.line("TOOTH", "TOO", "", 2);
    // TOOTHSURFACE is the only special row given a format, set after the row is added.
    b.special("TOOTHSURFACE").format = F::ToothSurface;

    b.special("CLAIMTYPE");

    // Claim-level providers: the billing and pay-to provider named after the claim.
    for (const auto& [prefix, q] : {std::pair<const char*, const char*>{"CLAIMBILLINGPROVIDER", "85"},
                                    {"CLAIMPAYTOPROVIDER", "87"}}) {
        // ClaimProvider rows start from an HL and follow on to the NM1 with qualifier 85 or 87.
        // ClaimProviderAddress rows name N3 or N4 as their segment, and ClaimProviderReference
        // rows name REF, each with that NM1 as follow.
        const std::string p = prefix;
        b.add(p + "NAME", S::ClaimProvider, "HL", "", "NM1", q, 3);
        b.add(p + "IDCODE", S::ClaimProvider, "HL", "", "NM1", q, 8);
        b.add(p + "ID", S::ClaimProvider, "HL", "", "NM1", q, 9);
        b.add(p + "IDTYPE", S::ClaimProvider, "HL", "", "NM1", q, 8, 0, F::DictNm108);
        b.add(p + "ADDR1", S::ClaimProviderAddress, "N3", "", "NM1", q, 1);
        b.add(p + "ADDR2", S::ClaimProviderAddress, "N3", "", "NM1", q, 2);
        b.add(p + "CITY", S::ClaimProviderAddress, "N4", "", "NM1", q, 1);
        b.add(p + "ST", S::ClaimProviderAddress, "N4", "", "NM1", q, 2);
        b.add(p + "ZIP", S::ClaimProviderAddress, "N4", "", "NM1", q, 3);
        b.add(p + "SECONDARYIDCODE", S::ClaimProviderReference, "REF", "", "NM1", q, 1);
        b.add(p + "SECONDARYID", S::ClaimProviderReference, "REF", "", "NM1", q, 2);
        b.add(p + "SECONDARYIDTYPE", S::ClaimProviderReference, "REF", "", "NM1", q, 1, 0, F::DictRef01);
    }
    // The provider of the item's own billing-provider loop.
    for (const auto& [prefix, q] : {std::pair<const char*, const char*>{"HIERARCHIALCLAIMBILLINGPROVIDER", "85"},
                                    {"HIERARCHIALCLAIMPAYTOPROVIDER", "87"}}) {
        const std::string p = prefix;
        const char* qualifier = q; // a lambda may not capture a structured binding
        // block rows name the NM1 and the provider's qualifier as segment and qualifier rather
        // than as follow; the address rows follow on to N3 or N4. Each block row is flagged
        // header.
        auto block = [&](std::string name, std::string follow, int e, F fmt = F::None) {
            ClaimField& f = b.add(p + name, S::Block, "NM1", qualifier, std::move(follow), "", e, 0, fmt);
            f.header = true;
        };
        block("NAME", "", 3);
        block("IDCODE", "", 8);
        block("ID", "", 9);
        block("IDTYPE", "", 8, F::DictNm108);
        block("ADDR1", "N3", 1);
        block("ADDR2", "N3", 2);
        block("CITY", "N4", 1);
        block("ST", "N4", 2);
        block("ZIP", "N4", 3);
        // Only the billing provider's secondary IDs use S::BlockSecondary; the pay-to provider's
        // use S::BlockReference.
        const S s = std::string(q) == "85" ? S::BlockSecondary : S::BlockReference;
        b.add(p + "SECONDARYIDCODE", s, "REF", "", "NM1", q, 1).header = true;
        b.add(p + "SECONDARYID", s, "REF", "", "NM1", q, 2).header = true;
        b.add(p + "SECONDARYIDTYPE", s, "REF", "", "NM1", q, 1, 0, F::DictRef01).header = true;
    }

    // Header groups.
    b.header("TSCONTROLNUMBER", 1, "ST", "837", "", "", 2);
    b.header("BHTREFID", 1, "BHT", "", "", "", 3);
    b.header("SUBMITTERNAME", 1, "NM1", "41", "", "", 3);
    b.header("SUBMITTERID", 1, "NM1", "41", "", "", 9);
    b.header("SUBMITTERADDR1", 1, "NM1", "41", "N3", "", 1);
    b.header("SUBMITTERADDR2", 1, "NM1", "41", "N3", "", 2);
    b.header("SUBMITTERCITY", 1, "NM1", "41", "N4", "", 1);
    b.header("SUBMITTERST", 1, "NM1", "41", "N4", "", 2);
    b.header("SUBMITTERZIP", 1, "NM1", "41", "N4", "", 3);
    b.header("SUBMITTERCONTACT", 1, "NM1", "41", "PER", "", 2);
    b.header("SUBMITTERPHONE", 1, "NM1", "41", "PER", "", 4);
    // Each of the three contacts gets a qualifier and a number. With element 3 + i, COMMQUALA
    // reads PER element 3 and COMMNUMBERA element 4, up to COMMNUMBERC at element 8.
    const char* comm[] = {"COMMQUALA", "COMMNUMBERA", "COMMQUALB", "COMMNUMBERB", "COMMQUALC", "COMMNUMBERC"};
    for (int i = 0; i < 6; ++i)
        b.header(std::string("SUBMITTER") + comm[i], 1, "NM1", "41", "PER", "", 3 + i);
    // The receiver's name, ID and additional name are scope 1; its address rows are scope 2.
    b.header("RECEIVERNAME", 1, "NM1", "40", "", "", 3);
    b.header("RECEIVERID", 1, "NM1", "40", "", "", 9);
    b.header("RECEIVERADDITIONALNAME", 1, "NM1", "40", "N2", "", 1);
    b.header("RECEIVERADDR1", 2, "NM1", "40", "N3", "", 1);
    b.header("RECEIVERADDR2", 2, "NM1", "40", "N3", "", 2);
    b.header("RECEIVERCITY", 2, "NM1", "40", "N4", "", 1);
    b.header("RECEIVERST", 2, "NM1", "40", "N4", "", 2);
    b.header("RECEIVERZIP", 2, "NM1", "40", "N4", "", 3);
    for (const auto& [prefix, q] : {std::pair<const char*, const char*>{"BILLINGPROVIDER", "85"}, {"PAYTOPROVIDER", "87"}}) {
        const std::string p = prefix;
        b.header(p + "NAME", 2, "NM1", q, "", "", 3);
        b.header(p + "ADDR1", 2, "NM1", q, "N3", "", 1);
        b.header(p + "ADDR2", 2, "NM1", q, "N3", "", 2);
        b.header(p + "CITY", 2, "NM1", q, "N4", "", 1);
        b.header(p + "ST", 2, "NM1", q, "N4", "", 2);
        b.header(p + "ZIP", 2, "NM1", q, "N4", "", 3);
        b.header(p + "IDCODE", 2, "NM1", q, "", "", 8);
        b.header(p + "ID", 2, "NM1", q, "", "", 9);
        b.header(p + "IDTYPE", 2, "NM1", q, "", "", 8, 0, F::DictNm108);
        // These secondary IDs are S::HeaderReference rows that take REF following the provider's
        // NM1: element 1 for type and code, element 2 for the ID.
        for (const auto& [suffix, e, fmt] : {std::tuple<const char*, int, F>{"SECONDARYIDCODE", 1, F::None},
                                             {"SECONDARYID", 2, F::None}, {"SECONDARYIDTYPE", 1, F::DictRef01}})
            b.add(p + suffix, S::HeaderReference, "REF", "", "NM1", q, e, 0, fmt).header = true;
    }
    // These read the same NM1 with 85 as BILLINGPROVIDERNAME: LASTNAME repeats element 3,
    // FIRSTNAME is element 4 and TYPE is element 2.
    b.header("BILLINGPROVIDERLASTNAME", 2, "NM1", "85", "", "", 3);
    b.header("BILLINGPROVIDERFIRSTNAME", 2, "NM1", "85", "", "", 4);
    b.header("BILLINGPROVIDERTYPE", 2, "NM1", "85", "", "", 2);
    b.header("BILLINGPROVIDERCONTACT", 2, "NM1", "85", "PER", "", 2);
    for (int i = 0; i < 6; ++i)
        b.header(std::string("BILLINGPROVIDER") + comm[i], 2, "NM1", "85", "PER", "", 3 + i);

    // Coordination of benefits by payer order.
    for (const auto& [order, code] : {std::pair<const char*, const char*>{"PRIMARY", "P"}, {"SECONDARY", "S"},
                                      {"TERTIARY", "T"}}) {
        const std::string x = order;
        // first marks where this order's rows begin, so the loop at the end stamps only them with
        // W::PayerOrder. For SECONDARY, it is the row count after all PRIMARY rows.
        const std::size_t first = b.rows.size();
        b.claim(x + "GROUPID", "SBR", code, 2);
        b.claim(x + "GROUPNAME", "SBR", code, 3);
        b.claim(x + "INSURANCETYPECODE", "SBR", code, 5);
        b.then(x + "SUBID", "SBR", code, "NM1", "IL", 9);
        b.then(x + "SUBLNAME", "SBR", code, "NM1", "IL", 3);
        b.then(x + "SUBFNAME", "SBR", code, "NM1", "IL", 4);
        b.then(x + "SUBMI", "SBR", code, "NM1", "IL", 5);
        b.then(x + "PAYERNAME", "SBR", code, "NM1", "PR", 3);
        b.then(x + "PAYERID", "SBR", code, "NM1", "PR", 9);
        const auto& sbrCode = code; // a lambda may not capture a structured binding
        // Builds S::Address rows that start from the SBR with this order's code and move to the N3
        // or N4 of the given party: IL for the SUB rows, PR for the PAYER rows.
        auto address = [&](std::string name, std::string party, std::string seg, int e) {
            b.add(x + name, S::Address, "SBR", sbrCode, std::move(seg), std::move(party), e);
        };
        // Only the primary order gets the subscriber's address, birth date and sex; secondary and
        // tertiary get payer addresses only.
        if (x == "PRIMARY") {
            address("SUBADDR1", "IL", "N3", 1);
            address("SUBADDR2", "IL", "N3", 2);
            address("SUBCITY", "IL", "N4", 1);
            address("SUBSTATE", "IL", "N4", 2);
            address("SUBZIP", "IL", "N4", 3);
            b.then(x + "SUBDOB", "SBR", code, "DMG", "", 2);
            b.then(x + "SUBSEX", "SBR", code, "DMG", "", 3);
        }
        address("PAYERADDR1", "PR", "N3", 1);
        address("PAYERADDR2", "PR", "N3", 2);
        address("PAYERCITY", "PR", "N4", 1);
        address("PAYERSTATE", "PR", "N4", 2);
        address("PAYERZIP", "PR", "N4", 3);
        // The subscriber's own payer order first, then the claim's other subscribers'.
        for (std::size_t i = first; i < b.rows.size(); ++i)
            b.rows[i].where = W::PayerOrder;
    }

    // These names are recognised, but their S::Unsupported rows carry no segment, qualifier or
    // element.
    for (const char* name : {"PATMSTAT", "PATNAMEPREFIX", "PATNAMESUFIX", "PAYERST"})
        b.add(name, S::Unsupported, "", "", "", "", 0);
    return std::move(b.rows);
}

} // namespace

const std::vector<ClaimField>& claimCatalogue()
{
    // A function-local static is built once, on the first call, and C++ makes that initialisation
    // thread-safe. The returned reference stays valid for the whole run, which the name index
    // below relies on.
    static const std::vector<ClaimField> rows = build();
    return rows;
}

ResolvedField resolveClaimField(std::string_view name)
{
    // Keys are string_views into the catalogue's own names. They stay valid because the catalogue
    // is a static that is never changed.
    static const std::unordered_map<std::string_view, const ClaimField*> byName = [] {
        std::unordered_map<std::string_view, const ClaimField*> m;
        // When two rows share a name, emplace keeps the first and ignores the later one.
        for (const ClaimField& f : claimCatalogue())
            m.emplace(f.name, &f);
        return m;
    }();
    // longest caps the first prefix length tried, so a long request does not probe lengths that no
    // name can match.
    static const std::size_t longest = [] {
        std::size_t n = 0;
        for (const ClaimField& f : claimCatalogue())
            n = std::max(n, f.name.size());
        return n;
    }();
    // The longest entry the name begins with: an entry that is the prefix of another
    // ("OTHERPROC", "OTHERPROCDATE") never hides the longer one.
    for (std::size_t len = std::min(name.size(), longest); len > 0; --len) {
        const auto it = byName.find(name.substr(0, len));
        if (it == byName.end())
            continue;
        // An exactName row matches only the whole name. A longer name that reaches it returns
        // empty at once, without trying shorter prefixes.
        if (it->second->exactName && len != name.size())
            return {};
        // The part after the match is handed back: "OTHERDX3" gives the OTHERDX row and "3", and a
        // full match gives an empty rest.
        return {it->second, name.substr(len)};
    }
    // An empty name skips the loop and lands here too, with an empty result.
    return {};
}

} // namespace viewer
