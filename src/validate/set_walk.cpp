/*
 * Places each segment of one transaction set against its guide by keeping a stack of open loop
 * instances, one Frame per level, with the root frame for loops[0]. A parallel counts_ vector
 * holds one use count per child of each open frame, starting at that frame's countBase. place()
 * looks for the segment's rule from the innermost frame outward and closes any deeper frames. It
 * reports skipped required children, over-use and not-used presence through the callback. finish()
 * closes every frame, the root included, so the walker is spent after it.
 */
#include "validate/set_walk.h"

namespace validate {

namespace {

// Returned by reference from loop() and parentLoop(), so it has to outlive every call.
const std::string kNoLoop;

std::string counted(std::uint32_t n, const char* one, const char* many)
{
    return std::to_string(n) + " " + (n == 1 ? one : many);
}

} // namespace

SetWalk::SetWalk(const Guide& guide, char componentSeparator) : g_(guide), component_(componentSeparator)
{
    // The root frame has pos -1, so the first search starts at its child 0.
    stack_.push_back(Frame{0, -1, 0, 0});
    counts_.assign(g_.loops[0].children.size(), 0);
}

bool SetWalk::matches(const SegmentRule& rule, const x12::ElementList& s, bool strict) const
{
    // The lenient pass, and rules without a key qualifier, match on the ID alone.
    if (!strict || rule.keyElement == 0)
        return true;
    const std::size_t k = static_cast<std::size_t>(rule.keyElement);
    // A segment too short to carry the key element cannot be this rule in the strict pass.
    if (k >= s.size())
        return false;
    const ElementRule* key = rule.element(rule.keyElement);
    std::string_view v = s[k];
    // For a composite key only the text before the first component separator is compared, against
    // the rule's first component; a composite with no component rules matches anything.
    if (rule.keyComponent > 0) {
        if (key == nullptr || key->components.empty())
            return true;
        key = &key->components.front();
        const std::size_t end = v.find(component_);
        v = v.substr(0, end);
    }
    // With no element rule for the key every value matches; otherwise the value must be one the
    // rule allows.
    return key == nullptr || key->allows(v);
}

bool SetWalk::find(const x12::ElementList& s, bool strict, Candidate& out) const
{
    const std::uint32_t id = packId(s[0]);
    // Innermost frame first, so a segment that fits both the current loop and an outer one is
    // placed in the current one.
    for (std::size_t level = stack_.size(); level-- > 0;) {
        const Frame& f = stack_[level];
        const LoopRule& loop = g_.loops[static_cast<std::size_t>(f.loop)];
        // The search begins at the group of the last placed child: children before that group are
        // behind the walk, while siblings of an unordered group may still come.
        std::size_t start = f.pos < 0 ? 0 : static_cast<std::size_t>(loop.children[static_cast<std::size_t>(f.pos)].groupStart);
        // The first child starts the loop: seen again, it starts the next instance one level up.
        if (start == 0 && f.pos >= 0)
            start = 1;
        for (std::size_t i = start; i < loop.children.size(); ++i) {
            const ChildRule& c = loop.children[i];
            // A child loop is entered by its trigger segment; a loop without one is never entered
            // this way.
            const int seg = c.isLoop ? g_.loops[static_cast<std::size_t>(c.index)].trigger : c.index;
            if (seg < 0)
                continue;
            const SegmentRule& rule = g_.segments[static_cast<std::size_t>(seg)];
            if (rule.packed == id && matches(rule, s, strict)) {
                // The first hit wins, so among children with the same ID and qualifier the
                // earliest in guide order is chosen.
                out = {level, i};
                return true;
            }
        }
    }
    return false;
}

// Opens a loop instance with fresh counts; the first child is counted at once because the
// triggering segment is that child, and a first child that is itself a loop is opened too, since
// both start on the same segment.
void SetWalk::push(int loop)
{
    Frame f;
    f.loop = loop;
    f.pos = 0;
    f.countBase = counts_.size();
    counts_.resize(counts_.size() + g_.loops[static_cast<std::size_t>(loop)].children.size(), 0);
    counts_[f.countBase] = 1;
    stack_.push_back(f);
    const ChildRule& first = g_.loops[static_cast<std::size_t>(loop)].children.front();
    if (first.isLoop)
        push(first.index);
}

// Reports children in [from, to) never seen in this instance: required loops by their trigger
// segment, required segments by their own ID, with an empty loop name for children of the root.
void SetWalk::missing(const Frame& f, int from, int to, const std::function<void(StructureProblem&&)>& report)
{
    const LoopRule& loop = g_.loops[static_cast<std::size_t>(f.loop)];
    for (int i = from; i < to; ++i) {
        const ChildRule& c = loop.children[static_cast<std::size_t>(i)];
        if (counts_[f.countBase + static_cast<std::size_t>(i)] != 0)
            continue;
        if (c.isLoop) {
            const LoopRule& l = g_.loops[static_cast<std::size_t>(c.index)];
            // A required loop without a trigger cannot be told as missing.
            if (l.usage != Usage::Required || l.trigger < 0)
                continue;
            const SegmentRule& t = g_.segments[static_cast<std::size_t>(l.trigger)];
            report({"3", t.id, l.id,
                    "Mandatory loop " + l.id + " (" + l.name + ") is missing: its first segment " + t.id + " (" +
                        t.name + ") was not found"});
        } else {
            const SegmentRule& s = g_.segments[static_cast<std::size_t>(c.index)];
            // A set without trailer is told once, by the set's own check.
            if (s.usage != Usage::Required || s.id == "SE")
                continue;
            const std::string& where = f.loop == 0 ? kNoLoop : loop.id;
            report({"3", s.id, where,
                    "Mandatory segment " + s.id + " (" + s.name + ") is missing" +
                        (where.empty() ? std::string() : " in loop " + where)});
        }
    }
}

void SetWalk::close(const std::function<void(StructureProblem&&)>& report)
{
    const Frame f = stack_.back();
    const LoopRule& loop = g_.loops[static_cast<std::size_t>(f.loop)];
    // Closing checks from the current group onward, so required siblings of an unordered group
    // that never came are told, as well as everything after it.
    const int from = f.pos < 0 ? 0 : loop.children[static_cast<std::size_t>(f.pos)].groupStart;
    missing(f, from, static_cast<int>(loop.children.size()), report);
    // Drops this frame's counts, which sit at the end of counts_ because frames are pushed and
    // popped in stack order.
    counts_.resize(f.countBase);
    stack_.pop_back();
}

const SegmentRule* SetWalk::place(const x12::ElementList& s, const std::function<void(StructureProblem&&)>& report)
{
    Candidate c;
    // Strict first, so the key qualifier can tell apart rules of the same ID; the ID-only pass
    // then still places a segment whose qualifier has an unexpected code.
    if (!find(s, true, c) && !find(s, false, c)) {
        // With no rule here the stack is left as it was: code 2 when the ID is in the guide
        // elsewhere, 1 when the guide has no such segment.
        const std::string id(s[0]);
        if (g_.knowsSegment(id))
            report({"2", id, loop(), "Unexpected segment " + id + (loop().empty() ? std::string() : " in loop " + loop())});
        else
            report({"1", id, loop(), "Unrecognized segment ID " + id});
        return nullptr;
    }
    // Frames deeper than the found level end here, and their missing required children are told as
    // they close.
    while (stack_.size() > c.level + 1)
        close(report);
    Frame& f = stack_.back();
    const LoopRule& loop = g_.loops[static_cast<std::size_t>(f.loop)];
    const ChildRule& child = loop.children[c.child];
    const int from = f.pos < 0 ? 0 : loop.children[static_cast<std::size_t>(f.pos)].groupStart;
    // Jumping forward past whole groups reports the required children skipped between them.
    if (from != child.groupStart)
        missing(f, from, child.groupStart, report);
    f.pos = static_cast<int>(c.child);
    // The count is per instance of the enclosing loop, since push starts each instance's counts at
    // zero; for a loop child it counts that loop's instances. Example: maxUse 2 and a third
    // occurrence give count 3 and code 5, "used 3 times, more than 2".
    const std::uint32_t count = ++counts_[f.countBase + c.child];
    if (child.isLoop) {
        const LoopRule& l = g_.loops[static_cast<std::size_t>(child.index)];
        push(child.index);
        const SegmentRule& t = g_.segments[static_cast<std::size_t>(l.trigger)];
        if (l.repeat > 0 && count > static_cast<std::uint32_t>(l.repeat))
            report({"4", t.id, l.id,
                    "Loop " + l.id + " (" + l.name + ") occurs " + counted(count, "time", "times") + ", more than " +
                        std::to_string(l.repeat)});
        // A not-used loop or segment that is present is told with rejects false.
        if (l.usage == Usage::NotUsed)
            report({"I4", t.id, l.id, "Loop " + l.id + " (" + l.name + ") is not used in this guide but is present", false});
        // A loop is answered with its trigger's rule; loop() now names the new loop.
        return &t;
    }
    const SegmentRule& rule = g_.segments[static_cast<std::size_t>(child.index)];
    if (rule.maxUse > 0 && count > static_cast<std::uint32_t>(rule.maxUse))
        report({"5", rule.id, this->loop(),
                "Segment " + rule.id + " (" + rule.name + ") is used " + counted(count, "time", "times") +
                    ", more than " + std::to_string(rule.maxUse)});
    if (rule.usage == Usage::NotUsed)
        report({"I4", rule.id, this->loop(), "Segment " + rule.id + " (" + rule.name + ") is not used in this guide but is present",
                false});
    return &rule;
}

void SetWalk::finish(const std::function<void(StructureProblem&&)>& report)
{
    // Closing the root too reports its missing required segments; after this the stack is empty.
    while (!stack_.empty())
        close(report);
}

const std::string& SetWalk::loop() const
{
    // The root frame is the set itself, so its segments have no loop name.
    if (stack_.size() <= 1)
        return kNoLoop;
    return g_.loops[static_cast<std::size_t>(stack_.back().loop)].id;
}

const std::string& SetWalk::parentLoop() const
{
    if (stack_.size() <= 2)
        return kNoLoop;
    return g_.loops[static_cast<std::size_t>(stack_[stack_.size() - 2].loop)].id;
}

std::uint32_t& SetWalk::lxCounter()
{
    static std::uint32_t none = 0;
    // With fewer than two frames there is no enclosing instance; a shared static is zeroed on each
    // call and handed out instead.
    if (stack_.size() < 2)
        return none = 0;
    // The counter lives in the enclosing frame, so it starts at zero whenever a new instance of
    // that loop is pushed.
    return stack_[stack_.size() - 2].lx;
}

} // namespace validate
