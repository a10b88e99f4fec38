#pragma once
// The walk of one transaction set through its guide's loops: which rule each segment
// answers to, and what the order, repeat counts and usage say about it.

#include "validate/guide.h"
#include "x12/reader.h"

#include <cstdint>
#include <functional>
#include <string>
#include <vector>

namespace validate {

struct StructureProblem {
    std::string code;    // IK304
    std::string segment; // the segment ID the problem is about (a missing one's own)
    std::string loop;
    std::string text;
    bool rejects = true;
};

class SetWalk {
public:
    SetWalk(const Guide& guide, char componentSeparator);

    // Places a segment (element 0 its ID). Returns its rule, or null when it has none here;
    // problems are told through report. loop() is then the loop the segment is in.
    const SegmentRule* place(const x12::ElementList& segment, const std::function<void(StructureProblem&&)>& report);
    // Ends the set: required segments and loops never seen are told.
    void finish(const std::function<void(StructureProblem&&)>& report);

    // The loop the last placed segment belongs to ("" for the set's own header and trailer).
    const std::string& loop() const;
    // The loop ID of the loop enclosing the current one ("" when none).
    const std::string& parentLoop() const;
    // A number kept per loop instance: the LX count of a claim, reset with each new claim.
    std::uint32_t& lxCounter();
    std::size_t depth() const { return stack_.size(); }

private:
    struct Frame {
        int loop = 0;
        int pos = -1;
        std::size_t countBase = 0;
        std::uint32_t lx = 0;
    };
    struct Candidate {
        std::size_t level = 0;
        std::size_t child = 0;
    };
    bool matches(const SegmentRule& rule, const x12::ElementList& s, bool strict) const;
    bool find(const x12::ElementList& s, bool strict, Candidate& out) const;
    void push(int loop);
    void close(const std::function<void(StructureProblem&&)>& report);
    void missing(const Frame& f, int from, int to, const std::function<void(StructureProblem&&)>& report);

    const Guide& g_;
    std::vector<Frame> stack_;
    std::vector<std::uint32_t> counts_;
    char component_;
};

} // namespace validate
