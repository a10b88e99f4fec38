/*
 * Builds the map text for a comma-separated claim file and writes rows that fit it. csvClaimsMap
 * lists envelope keys, then eight record fields, then four groups of service-line fields, then the
 * segment templates. writeCsvClaims emits rows of 24 columns, one for each of those 24 FIELD
 * entries in order, and buffers about 1 MiB before each write.
 */
#include "support/csv_source.h"

#include <cstdint>
#include <fstream>

namespace bench {

std::string csvClaimsMap()
{
    std::string m = "X12TRANSACTIONTYPE=837\r\nVERSION=5010\r\nISA06=BENCHSENDER\r\nISA08=BENCHRECEIVER\r\n"
                    "ISA13=000000001\r\nGS1=HC\r\nGS2=BENCHSENDER\r\nGS3=BENCHRECEIVER\r\nGS6=1\r\n"
                    "GS8=005010X222A1\r\nST2=0001\r\nST3=005010X222A1\r\n"
                    "FIELD=SUBLNAME\r\nFIELD=SUBFNAME\r\nFIELD=SUBID\r\nFIELD=CLAIMID\r\nFIELD=CLAIMAMT\r\n"
                    "FIELD=POS\r\nFIELD=DX1\r\nFIELD=DX2\r\n";
    // Each group's names carry n, and the eleventh comma-separated field holds n again; e.g.
    // FIELD=PROC2 is followed by nine empty fields and then 2.
    for (int n = 1; n <= 4; ++n) {
        const std::string k = std::to_string(n);
        m += "FIELD=PROC" + k + ",,,,,,,,,," + k + "\r\nFIELD=CHARGE" + k + ",,,,,,,,,," + k + "\r\nFIELD=UNITS" + k +
             ",,,,,,,,,," + k + "\r\nFIELD=SVCDATE" + k + ",,,,,,,,,," + k + "\r\n";
    }
    m += "SEGMENT=1,BHT,0019,00,BENCH,20240101,1200,CH\r\n"
         "SEGMENT=1,HL,&HL,,20,1\r\n"
         "SEGMENT=2,HL,&HL,1,22,0\r\n"
         "SEGMENT=2,SBR,P,18,,,,,,,CI\r\n"
         "SEGMENT=2,NM1,IL,1,$SUBLNAME,$SUBFNAME,,,,MI,$SUBID\r\n"
         "SEGMENT=2,CLM,$CLAIMID,$CLAIMAMT,,,%$POS;B;1,Y,A,Y,Y\r\n"
         "SEGMENT=2,HI,%ABK;$DX1,%ABF;$DX2\r\n"
         "SEGMENT=3,LX,&LX\r\n"
         "SEGMENT=3,SV1:$PROC,%HC;$PROC,$CHARGE,UN,$UNITS,,,1\r\n"
         "SEGMENT=3,DTP:$SVCDATE,472,D8,$SVCDATE\r\n";
    return m;
}

bool writeCsvClaims(const std::string& path, std::size_t targetBytes)
{
    std::ofstream out(path, std::ios::binary | std::ios::trunc);
    std::size_t written = 0;
    static const char* kLast[] = {"SMITH", "JOHNSON", "WILLIAMS", "BROWN", "JONES", "GARCIA", "MILLER", "DAVIS"};
    static const char* kFirst[] = {"JAMES", "MARY", "ROBERT", "PATRICIA", "JOHN", "JENNIFER", "MICHAEL"};
    std::string text;
    // A fixed seed and xorshift steps give the same row sequence on every run, so a given
    // targetBytes always yields the same file.
    std::uint64_t state = 0x9E3779B97F4A7C15ull;
    auto next = [&] {
        state ^= state << 13;
        state ^= state >> 7;
        state ^= state << 17;
        return state;
    };
    long row = 0;
    // The loop stops after the row that reaches targetBytes, so the file is at least that long and
    // overshoots by less than one row.
    while (written + text.size() < targetBytes) {
        ++row;
        const std::uint64_t r = next();
        text += kLast[r % 8];
        text += ',';
        text += kFirst[(r >> 8) % 7];
        text += ",M" + std::to_string(100000000 + (r >> 16) % 900000000);
        text += ",C" + std::to_string(row);
        text += ',' + std::to_string(50 + (r >> 24) % 5000) + ".00";
        text += ",11,R69,Z0000";
        // Lines up to `lines` get real columns and the rest get four empty ones, which keeps 24
        // columns in every row. E.g. (r >> 40) % 4 = 1 gives lines = 2: columns for 99211 and
        // 99212 at 25.00 and 50.00, then two empty groups.
        const int lines = 1 + static_cast<int>((r >> 40) % 4);
        for (int n = 1; n <= 4; ++n) {
            if (n <= lines)
                text += ",9921" + std::to_string(n) + "," + std::to_string(25 * n) + ".00,1,2024010" +
                        std::to_string(n);
            else
                text += ",,,,";
        }
        text += "\r\n";
        if (text.size() >= (1u << 20)) {
            out << text;
            written += text.size();
            text.clear();
        }
    }
    out << text;
    out.close();
    // A file that failed to open or to be written leaves the stream failed, so the function
    // returns false.
    return static_cast<bool>(out);
}

} // namespace bench
