// 820 payment order: carries the institutional claim fields, the remittance output section
// (a payment order pays, it claims nothing) and its own SCREEN= layout.
#include "mapping/templates/template_file.h"

namespace mapping::templates {

extern const TemplateFile kPaymentOrder820{kinds::Kind::PaymentOrder820, R"TEMPLATE(
KEYHEADERFIELD=HL,,,20
KEYFIELD=HL,,,22
KEYLINEFIELD=SV2
FIELD=SUBID,16,NM1,IL,2,9
#each PAYTOPROVIDER:87
#use party
#end
#use instclaim
#use instproviders
#if 5010
#each RENDERING:82
#use provider
#end
#end
#if !tb
FIELD=SERVICEFACILITYNAME,35,NM1,{v:FA|77|77},2,3,,SUBID
FIELD=SERVICEFACILIYID,16,NM1,{v:FA|77|77},2,9,,SUBID
#end
#use hicodes
#if 5010
#use admitvisit
#end
#use drg
#use instlines
#if 5010
#each PAYTOPLA:PE
#use party
#end
#end
#each SUBMITTER:41
#use sender
#end
#use transaction
#use tail

#use remitout

SCREEN=1,SUBID,Subscriber ID,1,1,16
SCREEN=1,CLAIMID,Claim ID,2,1,20
SCREEN=1,CLAIMAMT,Claim Amount,3,1,10
SCREEN=1,STATEMENTDATE,Statement Date,4,1,17
SCREEN=1,PRINCIPALDX,Principal Diagnosis,5,1,7
SCREEN=1,ATTENDINGLNAME,Attending Provider,6,1,35
SCREEN=2,IREVCODE1,Revenue Code,8,1,10
SCREEN=2,IPROC1,Procedure,8,12,10
SCREEN=2,IAMT1,Amount,8,24,10
SCREEN=2,IDOS1,Date of Service,8,36,10
)TEMPLATE"};

} // namespace mapping::templates
