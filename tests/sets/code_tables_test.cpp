/*
 * Tests the code tables and the segment dictionary: texts for adjustment reason, remark, status
 * category and status codes, dictionary list texts chosen by list name or by numeric coordinates,
 * and entity names. It also checks the sizes of the built-in lists and raw dictionaryQuery
 * results. Most checks are table-driven cases compared with EXPECT_EQ, covering listed codes,
 * unlisted codes, blanks and empty input.
 */
#include "sets/codes/segment_dictionary.h"
#include "sets/codes/code_tables.h"

#include <gtest/gtest.h>

using namespace sets;

TEST(CodeTables, WholeCodeLookupAndNotListedResults)
{
    struct Case {
        std::string got, expected;
    };
    // Trailing blanks are dropped before a reason lookup, so "1  " finds code 1. An unlisted
    // reason or remark code comes back as the code itself, and an empty code gives an empty text.
    const Case cases[] = {
        {reasonText("10"), "The diagnosis is inconsistent with the patient gender."},
        {reasonText("1"), "Deductible Amount"},
        {reasonText("1  "), "Deductible Amount"},
        {reasonText("226"), "226"},
        {reasonText("W1"), "Workers Compensation State Fee Schedule Adjustment"},
        {reasonText(""), ""},
        {remarkText("N367"), "N367"},
        {remarkText("N504"), "Incomplete/invalid Work Status Report."},
        {remarkText("M1"), "X-ray not taken within the past 12 months or near enough to the start of treatment."},
        {remarkText("MA1"), "MA1"}, // two digits below 10: MA01
        {dictionaryText(DictionaryList::Clp06FilingIndicator, "AM"), "Automobile Medical"},
        {dictionaryText(DictionaryList::Bpr01Handling, "X"), "Handling Party\x92s Option to Split Payment and Remittance"},
        {dictionaryText(DictionaryList::Cas01Group, ""), ""},
        {dictionaryText(DictionaryList::Cas01Group, "C"), ""},
        {statusCategoryText("F3F"), "Finalized Forward"},
        {statusCategoryText("F3"), "Finalized Revised"},
        {statusCategoryText("F9"), "F9 Industry Code Not Found"},
        {statusText("999"), "999 F2 Industry Status Code Not Found"},
        {statusText("84"), " Service not authorized. "},
        {statusText("487"), " Claim not found; claim should have been submitted to/through another entity. "},
    };
    // Dictionary lists give an empty text for unlisted and empty codes. Both F3F and F3 are listed
    // status categories, while an unlisted one gets " Industry Code Not Found" after the code. An
    // unlisted status code gets " F2 Industry Status Code Not Found"; listed status texts carry a
    // blank at each end.
    for (const Case& c : cases)
        EXPECT_EQ(c.got, c.expected);
}

TEST(CodeTables, TheProgramsOwnWordingWhereItHasOneThePublishedOneElsewhere)
{
    struct Case {
        std::string got, expected;
    };
    // For some codes the program keeps its own wording, and the rest fall back to the published
    // text. The numeric arguments of dictionaryCodeText pick the list by position.
    const Case cases[] = {
        {reasonText("10"), "The diagnosis is inconsistent with the patient gender."},
        {reasonText("45"), "Charge exceeds fee schedule/maximum allowable or contracted/legislated fee arrangement."},
        {reasonText("225"), "Penalty or Interest Payment by Payer"},
        {reasonText("A1"), "Claim/Service denied."},
        {sets::dictionaryCodeText(5, 24, 4, 0, "15"), "Medicare Secondary Workers Compensation"},
        {sets::dictionaryCodeText(5, 24, 4, 0, "WC"), "Worker Compensation"},
        {sets::entityText("1E"), "Health Maintenance Organization"},
        // Codes the program has no wording of its own for keep the published text.
        {reasonText("11"), "The diagnosis is inconsistent with the procedure. Note: Refer to the 835 Healthcare "
                           "Policy Identification Segment (loop 2110 Service Payment Information REF), if present."},
        {sets::dictionaryCodeText(5, 24, 4, 0, "MB"), "Medicare Part B"},
        {sets::entityText("13"), "Contracted Service Provider"},
    };
    for (const Case& c : cases)
        EXPECT_EQ(c.got, c.expected);
}

TEST(CodeTables, SizesOfThePublishedLists)
{
    // Fixed counts pin the size of each built-in list, so adding or dropping an entry fails here.
    // The remark list ends with N504.
    EXPECT_EQ(reasonCodes().size(), 280u);
    EXPECT_EQ(remarkCodes().size(), 781u);
    EXPECT_EQ(statusCategoryCodes().size(), 13u);
    EXPECT_EQ(statusCodes().size(), 50u);
    EXPECT_EQ(std::string(remarkCodes().back().code), "N504");
}

TEST(SegmentDictionary, Queries)
{
    using sets::dictionaryQuery;
    // dictionaryQuery takes four coordinates and a kind, and returns an optional number; the
    // expected values are fixed table contents.
    EXPECT_EQ(dictionaryQuery(24, 3, 0, 5, 2), 141);
    EXPECT_EQ(dictionaryQuery(24, 4, 0, 5, 2), 45);
    EXPECT_EQ(dictionaryQuery(14, 1, 3, 7, 2), 218);
    EXPECT_EQ(dictionaryQuery(25, 9, 0, 2, 2), 23);
    EXPECT_EQ(dictionaryQuery(2, 2, 0, 3, 2), 9);
    EXPECT_EQ(dictionaryQuery(0, 0, 0, 2, 1), 120);
    EXPECT_EQ(dictionaryQuery(25, 0, 0, 2, 1), 9);
    EXPECT_EQ(dictionaryQuery(25, 9, 0, 2, 1), 1);
    EXPECT_EQ(dictionaryQuery(1, 1, 0, 2, 1), 0); // a single value, not a list
    EXPECT_EQ(dictionaryQuery(55, 5, 1, 2, 1), 1);
    // Changing the third argument from 1 to 0 turns a found value into nullopt.
    EXPECT_EQ(dictionaryQuery(55, 5, 0, 2, 1), std::nullopt);
    EXPECT_EQ(dictionaryQuery(6, 1, 0, 2, 1), std::nullopt); // absent row
    // A fourth argument of 6 yields nothing for either kind, and dictionaryCodes with the same
    // coordinates returns an empty list.
    for (int kind : {1, 2})
        EXPECT_EQ(dictionaryQuery(0, 0, 0, 6, kind), std::nullopt);
    EXPECT_TRUE(sets::dictionaryCodes(1, 1, 0, 6).empty());
    EXPECT_EQ(dictionaryQuery(0, 0, 0, 8, 1), std::nullopt);

    // dictionaryCodes returns code and text pairs; this list holds only one.
    EXPECT_EQ(sets::dictionaryCodes(25, 2, 0, 2), (std::vector<std::pair<std::string, std::string>>{{"18", "Self"}}));
    // dictionaryRow returns something dereferenced with ->, carrying the row description and its
    // elements; element 0 of row 7 has a single fixed value.
    EXPECT_EQ(sets::dictionaryRow(2, 1)->description, "Tranasction Set Header");
    EXPECT_EQ(sets::dictionaryRow(7, 1)->elements.at(0).single, "837");
    EXPECT_EQ(sets::dictionaryCodeText(5, 24, 3, 0, "BR"), "Eye");
    // EB04 PS as published: the lookup compares whole codes, case and all.
    EXPECT_EQ(sets::dictionaryCodeText(5, 24, 4, 0, "PS"), "Point of Service (POS)");
    // The same lookup with a different letter case finds nothing.
    EXPECT_EQ(sets::dictionaryCodeText(5, 24, 4, 0, "Ps"), "");
    EXPECT_EQ(sets::dictionaryCodeText(5, 24, 1, 0, "C"), "Deductable");
    EXPECT_EQ(sets::dictionaryCodeText(3, 20, 2, 0, "1"), "Processed as Primary");
    EXPECT_EQ(sets::entityText("X5"), "Durable Medical Equipment Supplier");
    // entityText compares whole codes, so a trailing blank finds nothing, unlike reasonText, which
    // trims.
    EXPECT_EQ(sets::entityText("X5 "), "");
    EXPECT_EQ(sets::entityText("1E"), "Health Maintenance Organization");
}
