// "Generate Map": the question-and-answer wizard that writes an XML print field configuration.

#include "sets/print_fields.h"

#include "base/output_file.h"
#include "base/text.h"
#include "platform/ui.h"

#include <algorithm>
#include <cctype>
#include <filesystem>

namespace sets {

namespace {

constexpr const char* kWizardTitle = "Generate Map";

// A repeating HI code family: asked as "Number of <label> Segments to include?".
struct Family {
    // The text put into both count questions asked for this family.
    const char* label;
    // The stem of the generated names, to which familyNames adds a segment letter when there is
    // more than one segment, and a two-digit element number.
    const char* name;
};

// One yes/no question of the 837 wizard and the names it writes.
struct Group {
    const char* question;
    std::vector<std::string> names;
    // Each family costs two more questions, segments and then elements, asked after the group's
    // fixed names are appended.
    std::vector<Family> families;
    bool serviceLines = false; // the names are line families, written for lines 1 to n
    // Like serviceLines, the names are numbered 1 to the service-line count, but here the group's
    // own names are used instead of the claim type's line families.
    bool drugCodes = false;
};

// Both ends are included: numbered("DX", 1, 12) gives DX1 to DX12. When from exceeds to, the list
// is empty.
std::vector<std::string> numbered(const std::string& family, int from, int to)
{
    std::vector<std::string> v;
    for (int i = from; i <= to; ++i)
        v.push_back(family + std::to_string(i));
    return v;
}

std::vector<Group> claimGroups()
{
    // A yes to the diagnosis question adds these four names, then DX1 to DX12, before the Other
    // Diagnosis family is asked about.
    std::vector<std::string> diagnosis = {"PRINCIPALDX", "ADMITDX", "ECODE", "DRG"};
    for (const std::string& dx : numbered("DX", 1, 12))
        diagnosis.push_back(dx);
    // Questions are asked in this order, and each accepted group's names are appended in it, so
    // this order becomes the field order of the written configuration.
    return {
        {"Include Submitter Information?",
         {"SUBMITTERNAME", "SUBMITTERID", "SUBMITTERADDR1", "SUBMITTERADDR2", "SUBMITTERCITY", "SUBMITTERST",
          "SUBMITTERZIP", "SUBMITTERCONTACT", "SUBMITTERPHONE"},
         {}},
        {"Include Receiver Information?",
         {"RECEIVERNAME", "RECEIVERID", "RECEIVERADDR1", "RECEIVERADDR2", "RECEIVERCITY", "RECEIVERST", "RECEIVERZIP"},
         {}},
        {"Include Billing Provider Information?",
         {"BILLINGPROVIDERNAME", "BILLINGPROVIDERFIRSTNAME", "BILLINGPROVIDERIDCODE", "BILLINGPROVIDERID",
          "BILLINGPROVIDERADDR1", "BILLINGPROVIDERADDR2", "BILLINGPROVIDERCITY", "BILLINGPROVIDERST",
          "BILLINGPROVIDERZIP", "BILLINGPROVIDERCONTACT"},
         {}},
        {"Include Pay to Provider Information?",
         {"PAYTOPROVIDERNAME", "PAYTOPROVIDERIDCODE", "PAYTOPROVIDERID", "PAYTOPROVIDERADDR1", "PAYTOPROVIDERADDR2",
          "PAYTOPROVIDERCITY", "PAYTOPROVIDERST", "PAYTOPROVIDERZIP"},
         {}},
        {"Include Subscriber Information?",
         {"SUBLNAME", "SUBFNAME", "SUBMI", "SUBNAMEPREFIX", "SUBNAMESUFIX", "SUBID", "SUBADDR1", "SUBADDR2", "SUBCITY",
          "SUBST", "SUBZIP", "SUBSEX", "SUBDOB", "SUBMSTATUS", "SUBREL", "SUBORDER", "SUBGROUPID", "SUBGROUPNAME"},
         {}},
        {"Include Patient Information?",
         {"PATLNAME", "PATFNAME", "PATMI", "PATADDR1", "PATADDR2", "PATCITY", "PATST", "PATZIP", "PATSEX", "PATDOB",
          "PATREL"},
         {}},
        {"Include Payer Information?",
         {"PAYERNAME", "PAYERID", "PAYERADDR1", "PAYERADDR2", "PAYERCITY", "PAYERSTATE", "PAYERZIP"},
         {}},
        {"Include Referring Provider Information?", {"REFLNAME", "REFFNAME", "REFIDTYPE", "REFID"}, {}},
        {"Include Attending Provider Information?", {"ATTENDLNAME", "ATTENDFNAME", "ATTENDIDTYPE", "ATTENDID"}, {}},
        {"Include Operating Provider Information?", {"OPERATELNAME", "OPERATEFNAME", "OPERATEIDTYPE", "OPERATEID"}, {}},
        {"Include Facility Information?",
         {"FACILITYNAME", "FACILITYADDR1", "FACILITYADDR2", "FACILITYCITY", "FACILITYST", "FACILITYZIP",
          "FACILITYIDTYPE", "FACILITYID"},
         {}},
        {"Include Diagnosis Information?", diagnosis, {{"Other Diagnosis", "OTHERDX"}}},
        {"Include Procedure Information?", {"PRINCIPLEPROC", "PRINCIPLEPROCDATE"}, {{"Other Procedure", "OTHERPROC"}}},
        {"Include Other Procedure Date Information?", {}, {{"Other Procedure Date", "OTHERPROCDATE"}}},
        {"Include Other Occurence Span Information?", {}, {{"Other Occurence Span", "OCCURRENCESPAN"}}},
        {"Include Other Occurence Code Information?", {}, {{"Other Occurence Code", "OCCURRENCECODE"}}},
        {"Include Other Occurence Date Information?", {}, {{"Other Occurence Date", "OCCURRENCEDATE"}}},
        {"Include Other Value Code Information?", {}, {{"Other Value Code", "VALUECODE"}}},
        {"Include Other Value Amount Information?", {}, {{"Other Value Amount", "VALUEAMOUNT"}}},
        {"Include Other Value Quantity  Information?", {}, {{"Other Value Quantity", "VALUEQTY"}}},
        {"Include Other Condition Code Information?", {}, {{"Other Condition Code", "CONDITIONCODE"}}},
        {"Include Other Condition Date Information?", {}, {{"Other Condition Date", "CONDITIONDATE"}}},
        {"Include Other Treatment Code Information?", {}, {{"Other Treatment Code", "TREATMENTCODE"}}},
        {"Include Service Line Information?", {}, {}, true},
        {"Include National Drug Code Information?", {"NDCCODE", "NDCUNITPRICE", "NDCUNITS"}, {}, false, true},
    };
}

// The line families of each claim type's service lines.
std::vector<std::string> lineFamilies(const std::string& type)
{
    if (type == "837I")
        return {"IREVCODE",   "IPROC",  "IMODA",      "IMODB", "IMODC",      "IMODD",    "IAMT",
                "IUNITSTYPE", "IUNITS", "IUNITSRATE", "IDOS",  "IADJUDDATE", "IADJUDID", "IADJUDAMT"};
    if (type == "837D")
        return {"DPROC", "DMODA", "DMODB", "DMODC", "DAMT", "TOOTH", "DOS", "PRICEAMT", "PRICEREF"};
    // Any other claim type, 837P here, gets the professional line families.
    return {"PROC",  "MODA",   "MODB",        "MODC",     "DOS",      "AMT",
            "UNITS", "DXLINK", "POSLINECODE", "PRICEAMT", "PRICEREF", "ADJUDID"};
}

// The other transaction types: the questions of the list that fit them.
std::vector<Group> otherGroups(const std::string& type)
{
    // The 835 starts with its six claim names from generateMap and adds these groups as plain
    // names, with no line numbering.
    if (type == "835")
        return {
            {"Include Patient Information?", {"PATLNAME", "PATFNAME", "PATMI", "PATID"}, {}},
            {"Include Subscriber Information?", {"SUBLNAME", "SUBFNAME", "SUBMI", "SUBID"}, {}},
            // The listing repeats the line-level fields once per service line by itself.
            {"Include Service Line Information?",
             {"PROCEDURE", "PROCEDUREMODA", "DATEOFSERVICE", "PROCBILLEDAMT", "PROCALLOWEDAMT", "PROCPAYAMT",
              "PROCUNITSPAID"},
             {}},
        };
    // 270, 271, 276 and 277 all fall through to these three questions.
    return {
        {"Include Subscriber Information?", {"SUBLNAME", "SUBFNAME", "SUBMI", "SUBID"}, {}},
        {"Include Patient Information?", {"PATLNAME", "PATFNAME", "PATMI"}, {}},
        {"Include Payer Information?", {"PAYERNAME", "PAYERID"}, {}},
    };
}

// A number from the small "Continue" dialog, asked again until it is below limit; nothing
// when the dialog was closed.
std::optional<long> askCount(platform::Ui& ui, const std::string& question, long initial, long limit,
                             const std::string& maximumText)
{
    while (true) {
        // The dialog itself bounds entries to 0..999, and limit may be tighter. With limit 25, an
        // answer of 30 brings the message and then the same question with the same initial value.
        const std::optional<long> n = ui.askNumberWithButton(kWizardTitle, question, initial, 0, 999, "Continue");
        if (!n)
            return std::nullopt;
        // The test is strict, so limit 13 accepts at most 12. That is why maximumText is passed
        // apart from limit.
        if (*n >= 0 && *n < limit)
            return n;
        ui.message(kWizardTitle, "Must be 0 minimum " + maximumText + " maximum.");
    }
}

// The names of a family: two-digit forms for one segment, letter forms for more.
std::vector<std::string> familyNames(const Family& f, long segments, long elements)
{
    std::vector<std::string> names;
    // Element numbers below 10 get a leading zero: 3 becomes "03", while 12 stays "12".
    auto two = [](long e) { return std::string(e < 10 ? "0" : "") + std::to_string(e); };
    for (long s = 1; s <= segments; ++s)
        for (long e = 1; e <= elements; ++e)
            names.push_back(f.name + (segments == 1 ? std::string() : std::string(1, static_cast<char>('A' + s - 1))) +
                            two(e));
    return names;
}

} // namespace

const std::vector<std::string>& wizardTransactionTypes()
{
    // The list is built once. Any answer outside it makes generateMap fall back to 837I.
    static const std::vector<std::string> types = {"837I", "837P", "837D", "835", "270", "271", "276", "277"};
    return types;
}

std::optional<std::string> generateMap(platform::Ui& ui, const std::string& folder,
                                       const std::function<std::string()>& chooseType)
{
    // A missing chooser, or an answer that is not one of the listed types, falls back to 837I.
    std::string type = chooseType ? chooseType() : std::string();
    if (std::find(wizardTransactionTypes().begin(), wizardTransactionTypes().end(), type) ==
        wizardTransactionTypes().end())
        type = "837I";
    std::string lower = type;
    for (char& c : lower)
        c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
    // The file name is lower-case (837P gives qz837p.xml), while the dialog texts show the type as
    // chosen.
    const std::string name = "qz" + lower + ".xml";
    const std::string path = folder.empty() ? name : (std::filesystem::path(folder) / name).string();

    std::error_code ec;
    // An error while checking counts as no file, so the create question is asked instead of the
    // replace question.
    if (std::filesystem::exists(path, ec)) {
        // The old file is replaced only when the new one is written whole: a wizard left
        // half way keeps it.
        if (!ui.askYesNo(" Erase Existing QZ" + type + ".XML Mapping File?",
                         "A map file already exists. Do you wish to replace the existing " + type + " map file?",
                         false))
            return std::nullopt;
    } else if (!ui.askYesNo(" Create a QZ" + type + ".XML Mapping File?",
                            "Do you wish to create an " + type + " map file?", true)) {
        return std::nullopt;
    }

    // Every 837 variant takes the long claim question list. The 835 starts from its own claim
    // names, and the other types start with none.
    const bool claims = type.rfind("837", 0) == 0;
    std::vector<std::string> names;
    if (claims)
        names = {"CLAIMID", "CLAIMAMT"};
    else if (type == "835")
        names = {"CLAIMPATCTL",    "CLAIMSTATUSCODE", "CLAIMTOTALCHARGE",
                 "CLAIMTOTALPAID", "PATRESPONSIBLE",  "PAYERCLAIMCODE"};
    std::optional<long> serviceLines;
    // The service-line count is asked at most once and then shared, so the service-line group and
    // the drug-code group number their names 1 to the same count.
    auto lineCount = [&]() -> std::optional<long> {
        if (!serviceLines)
            serviceLines = askCount(ui, "Number of service lines to include?", 10, 999, "999");
        return serviceLines;
    };

    for (const Group& g : claims ? claimGroups() : otherGroups(type)) {
        if (!ui.askYesNo(kWizardTitle, g.question, true))
            continue;
        if (g.serviceLines || g.drugCodes) {
            // Closing the count dialog abandons the whole wizard with nothing written.
            if (!lineCount())
                return std::nullopt;
            // With 2 lines, 837I gives IREVCODE1 through IADJUDAMT1, then IREVCODE2 through
            // IADJUDAMT2. Names are grouped by line, not by family.
            const std::vector<std::string> families = g.serviceLines ? lineFamilies(type) : g.names;
            for (long n = 1; n <= *serviceLines; ++n)
                for (const std::string& f : families)
                    names.push_back(f + std::to_string(n));
            continue;
        }
        names.insert(names.end(), g.names.begin(), g.names.end());
        for (const Family& f : g.families) {
            const std::string label = f.label;
            // Segments are accepted from 0 to 24; the text says 25 because the limit is strict.
            const auto segments = askCount(ui, "Number of " + label + " Segments to include?", 1, 25, "25");
            // A closed segments or elements dialog ends the wizard without writing.
            if (!segments)
                return std::nullopt;
            // Elements are accepted from 0 to 12, starting at 10.
            const auto elements =
                askCount(ui, "Number of " + label + " Elements to include per Segment?", 10, 13, "12");
            if (!elements)
                return std::nullopt;
            const std::vector<std::string> more = familyNames(f, *segments, *elements);
            names.insert(names.end(), more.begin(), more.end());
        }
    }

    base::OutputFile file;
    // If the open fails, nothing is written. commit's result alone decides success, and a failure
    // reports the path with the file's error text.
    if (file.open(path, base::OutputFile::Mode::Create))
        file.write(xmlConfiguration(names));
    if (!file.commit()) {
        ui.message("Information", path + " could not be written: " + file.error());
        return std::nullopt;
    }
    // Returns the path written, which is relative when no folder was given.
    return path;
}

} // namespace sets
