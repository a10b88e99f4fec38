// 270 eligibility inquiry: one record per subscriber (HL 22), benefit lines per EB.
#include "mapping/templates/template_file.h"

namespace mapping::templates {

extern const TemplateFile kEligibilityInquiry270{kinds::Kind::EligibilityInquiry270, R"TEMPLATE(
KEYFIELD=HL,,,22
KEYLINEFIELD=EB
#use eligsubscriber
FIELD=SUBREL,2,INS,Y,2,2,,SUBID
FIELD=SUBORDER,2,INS,Y,2,17,,SUBID
FIELD=SUBORDER,2,INS,Y,2,17,,SUBID
FIELD=DEPID,16,NM1,03,2,9,,SUBID
FIELD=DEPFNAME,25,NM1,03,2,4,,SUBID
FIELD=DEPLNAME,35,NM1,03,2,3,,SUBID
FIELD=DEPMI,1,NM1,03,2,5,,SUBID
#use dependentaddress
FIELD=DEPREL,2,INS,N,2,2,,DEPLNAME
#lines
FIELD=BENEFIT{n},2,EB,,,1,,SUBID,,,{n}
FIELD=COVERAGELEVEL{n},3,EB,,,2,,SUBID,,,{n}
FIELD=SERVICETYPE{n},2,EB,,,3,,SUBID,,,{n}
FIELD=DESCRIPTION{n},50,EB,,,5,,SUBID,,,{n}
FIELD=TIMEPERIOD{n},2,EB,,,6,,SUBID,,,{n}
FIELD=AMOUNT{n},16,EB,,,7,,SUBID,,,{n}
#end
#use tail
)TEMPLATE"};

} // namespace mapping::templates
