/*
 * Declares the code lists compiled into the program, each a CodeText array defined in
 * code_list_data.cpp with a count constant beside it. The arrays are declared without a bound, so
 * sizeof cannot size them in any file that only includes this header. Code that reads a list pairs
 * the array with its Count, as code_tables.cpp does when it builds a CodeList. Each array and its
 * count must be declared and defined together, or lookups read past the end or miss entries.
 */
#pragma once
// The code lists compiled into the program; see code_list_data.cpp.

#include "sets/codes/code_tables.h"

namespace sets::data {

// Lists named after an X12 segment and element, such as BPR01 or CLP02, hold the codes of that one
// element position.
extern const CodeText kBpr01Handling[];
extern const std::size_t kBpr01HandlingCount;
extern const CodeText kBpr03CreditDebit[];
extern const std::size_t kBpr03CreditDebitCount;
extern const CodeText kBpr04PaymentMethod[];
extern const std::size_t kBpr04PaymentMethodCount;
extern const CodeText kPayeeN103[];
extern const std::size_t kPayeeN103Count;
extern const CodeText kPayeeRef01[];
extern const std::size_t kPayeeRef01Count;
extern const CodeText kClp02ClaimStatus[];
extern const std::size_t kClp02ClaimStatusCount;
extern const CodeText kClp06FilingIndicator[];
extern const std::size_t kClp06FilingIndicatorCount;
extern const CodeText kCas01Group[];
extern const std::size_t kCas01GroupCount;
extern const CodeText kPatientNm108[];
extern const std::size_t kPatientNm108Count;
extern const CodeText kServiceProviderNm108[];
extern const std::size_t kServiceProviderNm108Count;
extern const CodeText kStatusCategory[];
extern const std::size_t kStatusCategoryCount;
extern const CodeText kStatusCodes[];
extern const std::size_t kStatusCodesCount;
// The k837 lists are named for the 837 claim transaction rather than for a single element
// position.
extern const CodeText k837BillingProviderCode[];
extern const std::size_t k837BillingProviderCodeCount;
extern const CodeText k837PayerSequence[];
extern const std::size_t k837PayerSequenceCount;
extern const CodeText k837SubscriberRelationship[];
extern const std::size_t k837SubscriberRelationshipCount;
extern const CodeText k837FilingIndicator[];
extern const std::size_t k837FilingIndicatorCount;
extern const CodeText k837PatientRelationship[];
extern const std::size_t k837PatientRelationshipCount;
extern const CodeText k837FacilityCode[];
extern const std::size_t k837FacilityCodeCount;
extern const CodeText k837ReferenceQualifier[];
extern const std::size_t k837ReferenceQualifierCount;
extern const CodeText kEb01Benefit[];
extern const std::size_t kEb01BenefitCount;
extern const CodeText kEb02CoverageLevel[];
extern const std::size_t kEb02CoverageLevelCount;
extern const CodeText kEb06TimePeriod[];
extern const std::size_t kEb06TimePeriodCount;
extern const CodeText kEbQuantityQualifier[];
extern const std::size_t kEbQuantityQualifierCount;
extern const CodeText kEbReferenceQualifier[];
extern const std::size_t kEbReferenceQualifierCount;
extern const CodeText kAaa03RejectReason[];
extern const std::size_t kAaa03RejectReasonCount;
// These lists are not tied to one element: reason, remark, service type, insurance type and entity
// identifier codes.
extern const CodeText kReasonCodes[];
extern const std::size_t kReasonCodesCount;
extern const CodeText kRemarkCodes[];
extern const std::size_t kRemarkCodesCount;
extern const CodeText kServiceTypes[];
extern const std::size_t kServiceTypesCount;
extern const CodeText kInsuranceTypes[];
extern const std::size_t kInsuranceTypesCount;
extern const CodeText kEntityIdentifiers[];
extern const std::size_t kEntityIdentifiersCount;

} // namespace sets::data
