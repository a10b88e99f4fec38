/*
 * Streams synthetic X12 interchanges of a requested size, and supplies an 837I map and a
 * peak-memory probe for the benchmarks. writeInterchange draws every varying value from one seeded
 * generator and hands each segment to Writer. Writer buffers the segments, counts them and writes
 * about a megabyte at a time. Its running byte count decides when each generating loop stops, and
 * its segment count gives each SE its total.
 */
#include "support/x12_source.h"

#include <cstdio>
#include <random>
#include <sys/resource.h>

namespace bench {

namespace {

// Appends each segment with a '~' terminator and a newline. bytes() adds flushed and buffered
// bytes, so it is exact even before the final flush.
class Writer {
public:
    // If fopen fails, f_ stays null: nothing reaches disk, but bytes and segments are still
    // counted as if they had been written.
    explicit Writer(const std::string& path) : f_(std::fopen(path.c_str(), "wb")) { buf_.reserve(1 << 20); }
    ~Writer()
    {
        // Buffered segments reach the file only here or at a size flush, so the file is complete
        // only once the Writer is destroyed.
        flush();
        if (f_)
            std::fclose(f_);
    }
    void seg(const std::string& s)
    {
        buf_ += s;
        buf_ += "~\n";
        ++segments_;
        // Flushing once the buffer passes 1 MiB less 4096 bytes keeps it inside the 1 MiB reserved
        // in the constructor, for any segment under about 4 KB.
        if (buf_.size() > (1 << 20) - 4096)
            flush();
    }
    std::size_t bytes() const { return written_ + buf_.size(); }
    long segments() const { return segments_; }

private:
    void flush()
    {
        if (f_)
            std::fwrite(buf_.data(), 1, buf_.size(), f_);
        written_ += buf_.size();
        buf_.clear();
    }
    std::FILE* f_;
    std::string buf_;
    std::size_t written_ = 0;
    long segments_ = 0;
};

const char* kLast[] = {"SMITH", "JOHNSON", "WILLIAMS", "BROWN", "JONES", "GARCIA", "MILLER", "DAVIS"};
const char* kFirst[] = {"JAMES", "MARY", "ROBERT", "PATRICIA", "JOHN", "JENNIFER", "MICHAEL", "LINDA"};
const char* kCpt[] = {"99213", "99214", "36415", "80053", "85025", "71046", "93000", "97110"};
const char* kRev[] = {"0300", "0301", "0320", "0450", "0250", "0636", "0730", "0120"};
const char* kDx[] = {"J069", "R05", "E119", "I10", "M545", "Z0000", "K219", "N390"};

} // namespace

std::size_t writeInterchange(const std::string& path, ClaimKind kind, std::size_t targetBytes, unsigned seed)
{
    // The same seed, kind and targetBytes give the same bytes, because every random choice comes
    // from this one generator in a fixed order.
    std::mt19937 rng(seed);
    // Every list passed to pick has exactly eight entries, which rng() % 8 relies on.
    auto pick = [&](const char* const* list) { return std::string(list[rng() % 8]); };
    // Returns a decimal in lo..hi inclusive; e.g. num(10, 28) spans 19 values, so it is rng() % 19
    // plus 10.
    auto num = [&](int lo, int hi) { return std::to_string(lo + static_cast<int>(rng() % static_cast<unsigned>(hi - lo + 1))); };
    Writer w(path);
    const bool remit = kind == ClaimKind::Remittance835;
    const bool inst = kind == ClaimKind::Institutional837;
    const std::string version = remit ? "005010X221A1" : inst ? "005010X223A2" : "005010X222A1";
    w.seg("ISA*00*          *00*          *ZZ*BENCHSENDER    *ZZ*BENCHRECEIVER  *240101*1200*^*00501*000000001*0*P*:");
    w.seg(std::string("GS*") + (remit ? "HP" : "HC") + "*BENCHSENDER*BENCHRECEIVER*20240101*1200*1*X*" + version);
    long sets = 0;
    // Each pass writes one transaction set. The inner loops also stop once the target is reached,
    // so the last set may be short, but it still gets its SE.
    while (w.bytes() < targetBytes) {
        ++sets;
        // start is taken before ST, so segments() - start later counts ST through the last body
        // segment.
        const long start = w.segments();
        w.seg("ST*" + std::string(remit ? "835" : "837") + "*" + std::to_string(sets) + "*" + version);
        if (remit) {
            w.seg("BPR*I*125000*C*ACH*CCP*01*999999999*DA*123456*1512345678**01*999988880*DA*98765*20240110");
            w.seg("TRN*1*" + num(100000, 999999) + "*1512345678");
            w.seg("DTM*405*20240110");
            w.seg("N1*PR*BENCH HEALTH PLAN");
            w.seg("N3*1 PLAN WAY");
            w.seg("N4*CAPITAL CITY*ST*12345");
            w.seg("N1*PE*BENCH CLINIC*XX*1234567893");
            w.seg("LX*1");
            // An 835 set holds at most 500 claims, and each claim has one to four service lines of
            // SVC, DTM, CAS and AMT.
            for (int c = 0; c < 500 && w.bytes() < targetBytes; ++c) {
                w.seg("CLP*CLM" + num(1000000, 9999999) + "*1*" + num(100, 5000) + "*" + num(50, 4000) + "*" +
                      num(0, 200) + "*12*" + num(100000000, 999999999) + "*11*1");
                w.seg("NM1*QC*1*" + pick(kLast) + "*" + pick(kFirst) + "****MI*W" + num(10000000, 99999999));
                w.seg("DTM*232*202401" + num(10, 28));
                for (int l = 0, n = 1 + static_cast<int>(rng() % 4); l < n; ++l) {
                    w.seg("SVC*HC:" + pick(kCpt) + "*" + num(50, 900) + "*" + num(20, 800) + "**1");
                    w.seg("DTM*472*202401" + num(10, 28));
                    w.seg("CAS*CO*45*" + num(5, 200));
                    w.seg("AMT*B6*" + num(20, 800));
                }
            }
        } else {
            w.seg("BHT*0019*00*" + num(100000, 999999) + "*20240101*1200*CH");
            w.seg("NM1*41*2*BENCH BILLING*****46*BB001");
            w.seg("PER*IC*DESK*TE*5555550100");
            w.seg("NM1*40*2*BENCH HEALTH PLAN*****46*BHP01");
            // HL numbers restart at 1 in each set, and every subscriber HL names its provider's
            // number as its parent.
            long hl = 0;
            // A set holds up to 10 billing providers with up to 50 claims each, so one 837 set
            // carries at most 500 claims.
            for (int p = 0; p < 10 && w.bytes() < targetBytes; ++p) {
                const long provider = ++hl;
                w.seg("HL*" + std::to_string(provider) + "**20*1");
                w.seg("NM1*85*2*BENCH CLINIC " + std::to_string(p) + "*****XX*" + num(1000000000, 1999999999));
                w.seg("N3*" + num(1, 999) + " MAIN STREET");
                w.seg("N4*SPRINGFIELD*IL*62701");
                w.seg("REF*EI*" + num(100000000, 999999999));
                for (int c = 0; c < 50 && w.bytes() < targetBytes; ++c) {
                    w.seg("HL*" + std::to_string(++hl) + "*" + std::to_string(provider) + "*22*0");
                    w.seg("SBR*P*18*GRP" + num(100, 999) + "******CI");
                    w.seg("NM1*IL*1*" + pick(kLast) + "*" + pick(kFirst) + "****MI*W" + num(10000000, 99999999));
                    w.seg("N3*" + num(1, 999) + " ELM ROAD");
                    w.seg("N4*SPRINGFIELD*IL*6270" + num(1, 9));
                    // Builds a CCYYMMDD birth date; e.g. draws of 57, 3 and 4 give 19570314, so
                    // months run 01 to 09 and days 10 to 19.
                    w.seg("DMG*D8*19" + num(40, 99) + "0" + num(1, 9) + "1" + num(0, 9) + "*" + (rng() % 2 ? "M" : "F"));
                    w.seg("NM1*PR*2*BENCH HEALTH PLAN*****PI*BHP01");
                    w.seg("CLM*PCN" + num(1000000, 9999999) + "*" + num(100, 9000) + "***" + (inst ? "13:A:1" : "11:B:1") +
                          "*Y*A*Y*Y");
                    if (inst) {
                        w.seg("DTP*434*RD8*20240101-20240105");
                        w.seg("CL1*1*7*01");
                        w.seg("HI*ABK:" + pick(kDx));
                        w.seg("HI*ABF:" + pick(kDx) + "*ABF:" + pick(kDx));
                        w.seg("NM1*71*1*" + pick(kLast) + "*" + pick(kFirst) + "****XX*" + num(1000000000, 1999999999));
                    } else {
                        w.seg("HI*ABK:" + pick(kDx) + "*ABF:" + pick(kDx));
                    }
                    // Each claim gets one to six lines, numbered by LX from 1.
                    for (int l = 1, n = 1 + static_cast<int>(rng() % 6); l <= n; ++l) {
                        w.seg("LX*" + std::to_string(l));
                        if (inst)
                            w.seg("SV2*" + pick(kRev) + "*HC:" + pick(kCpt) + "*" + num(20, 900) + "*UN*" + num(1, 5));
                        else
                            w.seg("SV1*HC:" + pick(kCpt) + "*" + num(20, 900) + "*UN*" + num(1, 5) + "***1");
                        w.seg("DTP*472*D8*202401" + num(10, 28));
                    }
                }
            }
        }
        // The +1 counts SE itself; e.g. ST plus three body segments gives segments() - start = 4,
        // so the segment is SE*5.
        w.seg("SE*" + std::to_string(w.segments() - start + 1) + "*" + std::to_string(sets));
    }
    // One functional group holds every set, so GE reports the set count and IEA reports a single
    // group.
    w.seg("GE*" + std::to_string(sets) + "*1");
    w.seg("IEA*1*000000001");
    // The count includes bytes still buffered, which the Writer's destructor writes on return.
    return w.bytes();
}

std::string institutionalMap()
{
    std::string m = "X12TRANSACTIONTYPE=837\r\nVERSION=5010\r\nKEYHEADERFIELD=HL,,,20\r\nKEYFIELD=HL,,,22\r\n"
                    "KEYDOCFIELD=CLM\r\nKEYLINEFIELD=LX\r\n";
    const char* claimFields[] = {
        "BILLNAME,60,NM1,85,2,3,,,,2", "BILLNPI,10,NM1,85,2,9,,,,2", "BILLADDR,55,N3,,,1,,BILLNPI,,2",
        "BILLCITY,30,N4,,,1,,BILLNPI,,2", "BILLSTATE,2,N4,,,2,,BILLNPI,,2", "BILLZIP,15,N4,,,3,,BILLNPI,,2",
        "BILLTAXID,9,REF,EI,2,2,,,,2", "SUBRELATION,2,SBR,,,2", "SUBGROUP,50,SBR,,,3", "SUBFILING,2,SBR,,,9",
        "SUBLNAME,60,NM1,IL,2,3", "SUBFNAME,35,NM1,IL,2,4", "SUBID,80,NM1,IL,2,9",
        "SUBADDR1,55,N3,,,1,,SUBID,,,,,,,,NM1,IL,2,PAYERID", "SUBCITY,30,N4,,,1,,SUBID,,,,,,,,NM1,IL,2,PAYERID",
        "SUBSTATE,2,N4,,,2,,SUBID,,,,,,,,NM1,IL,2,PAYERID", "SUBZIP,15,N4,,,3,,SUBID,,,,,,,,NM1,IL,2,PAYERID",
        "SUBDOB,8,DMG,D8,2,2", "SUBSEX,1,DMG,D8,2,3", "PAYERNAME,60,NM1,PR,2,3", "PAYERID,80,NM1,PR,2,9",
        "CLAIMID,38,CLM,,,1", "CLAIMAMT,18,CLM,,,2", "FACTYPE,2,CLM,,,5,1,CLAIMID", "FREQ,1,CLM,,,5,3,CLAIMID",
        "PROVSIG,1,CLM,,,6", "ASSIGN,1,CLM,,,7", "BENEFITS,1,CLM,,,8", "RELEASE,1,CLM,,,9",
        "STMTDATES,17,DTP,434,2,3", "ADMTYPE,1,CL1,,,1", "ADMSRC,1,CL1,,,2", "PATSTATUS,2,CL1,,,3",
        "PRINDX,30,HI,ABK,2,1,2", "OTHERDX1,30,HI,ABF,2,1,2", "OTHERDX2,30,HI,ABF,2,2,2",
        "ATTLNAME,60,NM1,71,2,3", "ATTFNAME,35,NM1,71,2,4", "ATTNPI,80,NM1,71,2,9", "SOURCEFILE,1,ST,,,1,,,,5",
    };
    for (const char* f : claimFields)
        m += std::string("FIELD=") + f + "\r\n";
    for (int l = 1; l <= 25; ++l) {
        const std::string n = std::to_string(l);
        m += "FIELD=LINENO" + n + ",6,LX,,,1,,,,," + n + "\r\n";
        m += "FIELD=REV" + n + ",4,SV2,,,1,,,,," + n + "\r\n";
        m += "FIELD=PROCQ" + n + ",2,SV2,,,2,1,,,," + n + "\r\n";
        m += "FIELD=PROC" + n + ",48,SV2,,,2,2,,,," + n + "\r\n";
        m += "FIELD=MOD" + n + ",2,SV2,,,2,3,,,," + n + "\r\n";
        m += "FIELD=CHG" + n + ",18,SV2,,,3,,,,," + n + "\r\n";
        m += "FIELD=UNIT" + n + ",2,SV2,,,4,,,,," + n + "\r\n";
        m += "FIELD=QTY" + n + ",15,SV2,,,5,,,,," + n + "\r\n";
        m += "FIELD=DOS" + n + ",8,DTP,472,2,3,,,,," + n + "\r\n";
        m += "FIELD=DOSQ" + n + ",3,DTP,472,2,2,,,,," + n + "\r\n";
    }
    return m;
}

double peakRssMb()
{
    struct rusage ru {};
    getrusage(RUSAGE_SELF, &ru);
    // Linux reports ru_maxrss in kilobytes, so dividing by 1024 gives megabytes; e.g. 204800
    // becomes 200.0. The zero-initialised struct gives 0 if getrusage fails.
    return static_cast<double>(ru.ru_maxrss) / 1024.0;
}

} // namespace bench
