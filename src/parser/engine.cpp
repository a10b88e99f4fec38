/*
 * Walks the segments of an X12 byte buffer and fills map fields from their elements, writing a
 * record through the RecordWriter whenever a key, a second claim or a transaction end closes one.
 * The constructor turns each field into a Rule (its condition index, a path deciding how it takes
 * a value, toggle fields and shared previous-segment tests). candidates then indexes, once per
 * segment ID, the fields each ID can reach, grouped by service line and qualifier code.
 * processSegment handles the key segments and the claim and service-line counters, then calls
 * mapSegment, which picks the candidate fields, puts them in map order and fills them. state_ and
 * filled_ mirror the field values and must be refreshed after every write or clear. lineMaximum
 * and expandLines work on a field table alone.
 */
#include "parser/engine.h"

#include "base/text.h"

#include <algorithm>

namespace parser {

namespace {

// Returns everything before the first separator: the whole text when there is none, and an empty
// view when the text starts with one.
std::string_view idOf(std::string_view t, char sep)
{
    // IDs are two or three characters: a plain loop beats a library search.
    std::size_t i = 0;
    while (i < t.size() && t[i] != sep)
        ++i;
    return t.substr(0, i);
}

// A qualifier code of up to seven bytes as one number, its length in the top byte.
std::uint64_t packedCode(std::string_view code)
{
    std::uint64_t v = 0;
    for (char c : code)
        v = (v << 8) | static_cast<unsigned char>(c);
    // The length goes in the top byte so that codes such as "\0A" and "A" pack differently. For
    // example, "HC" packs to 0x4843 | (2 << 56). Only codes of up to seven bytes fit, and the
    // callers keep to that. pickFields builds its lookup keys in this same layout.
    return v | (static_cast<std::uint64_t>(code.size()) << 56);
}

// An absent key list never fires. Otherwise the first item is tested against the ID with the same
// prefix test the fields use.
bool firstItemPasses(const KeyList& k, std::string_view id)
{
    return k.present() && base::prefixTest(k.items[0], id);
}

} // namespace

// Counts key-line segments since the last key-field segment and returns the longest such run. For
// example, key field, line, line, key field, line gives 2. The reset is tested first, so a segment
// passing both keys restarts the count at 1.
long lineMaximum(std::string_view bytes, const MapFile& map, const x12::Delimiters& d)
{
    x12::EngineSegments segs(bytes, d.segment);
    const char sep = d.element;
    long count = 0, maximum = 0;
    std::string_view t;
    while (segs.next(t)) {
        std::string_view id = idOf(t, sep);
        if (firstItemPasses(map.keyField, id))
            count = 0;
        if (firstItemPasses(map.keyLine, id)) {
            ++count;
            if (count > maximum)
                maximum = count;
        }
    }
    return maximum;
}

// Only the first contiguous run of line-one fields is copied. For m = 3, a field "AMT1" gives
// "AMT1", "AMT2" and "AMT3": the last character of the name is dropped and k is appended, so k =
// 12 gives "AMT12". With m below 1, the line-one run is dropped. With no line-one field, the table
// comes back unchanged.
std::vector<Field> expandLines(const std::vector<Field>& fields, long m)
{
    m = std::min(m, kMaxServiceLine);
    std::size_t begin = 0;
    while (begin < fields.size() && !(fields[begin].hasServiceLine && fields[begin].serviceLine == 1))
        ++begin;
    if (begin == fields.size())
        return fields;
    std::size_t end = begin;
    while (end < fields.size() && fields[end].hasServiceLine && fields[end].serviceLine == 1)
        ++end;

    auto renamed = [](const std::string& name, long k) {
        return (name.empty() ? name : name.substr(0, name.size() - 1)) + std::to_string(k);
    };
    std::vector<Field> out(fields.begin(), fields.begin() + static_cast<long>(begin));
    if (m >= 1)
        out.insert(out.end(), fields.begin() + static_cast<long>(begin), fields.begin() + static_cast<long>(end));
    for (long k = 2; k <= m; ++k) {
        for (std::size_t i = begin; i < end; ++i) {
            Field f = fields[i];
            f.pos[kName] = renamed(f.pos[kName], k);
            f.pos[kServiceLine] = std::to_string(k);
            // A condition ending in '1' is taken to name a line-one field, so each copy is
            // conditioned on the copy for its own line. Other conditions stay as they are.
            if (!f.pos[kConditionField].empty() && f.pos[kConditionField].back() == '1')
                f.pos[kConditionField] = renamed(f.pos[kConditionField], k);
            // Each copy starts empty with its occurrence counter at zero, whatever the line-one
            // field holds.
            f.value.clear();
            f.counter = 0;
            f.derive();
            out.push_back(std::move(f));
        }
    }
    out.insert(out.end(), fields.begin() + static_cast<long>(end), fields.end());
    return out;
}

// Precomputes one Rule per field. The condition resolves to the first field whose name passes the
// prefix test against the condition text, so the order of the field table decides between similar
// names.
Engine::Engine(std::vector<Field>& fields, const MapFile& map, const x12::Delimiters& d, RecordWriter& writer)
    : fields_(fields), map_(map), d_(d), writer_(writer)
{
    const std::size_t n = fields_.size();
    rules_.resize(n);
    toggleFields_.resize(n);
    for (std::size_t i = 0; i < n; ++i) {
        const Field& f = fields_[i];
        // -2: no condition; -1: the condition names no field.
        long condition = -2;
        if (!f.condition.empty()) {
            condition = -1;
            for (std::size_t j = 0; j < n; ++j) {
                if (base::prefixTest(fields_[j].name(), f.condition)) {
                    condition = static_cast<long>(j);
                    break;
                }
            }
        }
        Rule& rule = rules_[i];
        rule.condition = condition >= 0 ? static_cast<std::int32_t>(condition) : -1;
        const Path counted = f.occurrence > 0 ? Path::Occurrence : Path::Always;
        // A field with no element position, or with a qualifier but no qualifier position, never
        // takes a value. Qualified fields and unconditioned ones skip the toggle and
        // previous-segment tests. Their condition, if it resolved, is still checked in mapSegment.
        if (f.elementPosition <= 0 || (f.hasQualifier && f.qualifierPosition <= 0))
            rule.path = Path::Never;
        else if (f.hasQualifier || condition == -2)
            rule.path = counted;
        else if (condition == -1)
            rule.path = Path::Never;
        else if (f.subelementPosition > 0 || f.hasServiceLine || f.occurrence > 0)
            rule.path = counted;
        else if (f.hasPreviousSegment) {
            rule.path = Path::Previous;
            // The element is stored zero-based. A previous qualifier position of 0 gives -1, which
            // previousSegmentPasses reads as an empty element.
            const PreviousTest test{f.pos[kPreviousSegment], f.pos[kPreviousQualifier],
                                    f.previousQualifierPosition - 1};
            auto same = std::find_if(previousTests_.begin(), previousTests_.end(), [&](const PreviousTest& t) {
                return t.segment == test.segment && t.qualifier == test.qualifier && t.element == test.element;
            });
            // Identical tests share one entry. The index is taken before the push, so for a new
            // test it equals the slot it is about to fill.
            rule.previous = static_cast<std::int32_t>(same - previousTests_.begin());
            if (same == previousTests_.end())
                previousTests_.push_back(test);
        } else {
            rule.path = Path::Plain;
        }
        // Lists every field whose name the toggle text passes against. toggledOff blocks field i
        // while any of them is non-empty.
        const std::string& tf = f.pos[kToggleOff];
        if (!tf.empty()) {
            for (std::size_t j = 0; j < n; ++j)
                if (base::prefixTest(tf, fields_[j].name()))
                    toggleFields_[i].push_back(static_cast<std::uint32_t>(j));
        }
        // The window is kept if any field names a previous segment, even when its path is not
        // Previous.
        if (!f.pos[kPreviousSegment].empty())
            needWindow_ = true;
    }
    for (const PreviousTest& t : previousTests_)
        previousPacked_.emplace_back(t.segment);
    // A zero stamp marks a test as not yet asked. The wrap handling in mapSegment keeps mapping_
    // away from zero.
    previousAskedAt_.assign(previousTests_.size(), 0);
    previousAnswer_.assign(previousTests_.size(), 0);
    // Values set before the run (the source and output names) count as filled.
    filled_.resize(n);
    state_.assign(n, kEmpty);
    // Brings state_ and filled_ in line with the values already present, which is the relation
    // stateAgrees checks.
    for (std::size_t i = 0; i < n; ++i)
        noteValue(i);
}

// Each state must be kEmpty, kBlank or kText according to its value, and each non-empty value must
// be listed in filled_. A copy is swept, because the callback's return decides whether an index
// stays listed.
bool Engine::stateAgrees() const
{
    std::vector<bool> listed(fields_.size(), false);
    FilledSet copy = filled_;
    copy.sweep([&](std::size_t k) {
        listed[k] = true;
        return true;
    });
    for (std::size_t k = 0; k < fields_.size(); ++k) {
        const FieldValue& v = fields_[k].value;
        const std::uint8_t expected = v.empty() ? kEmpty : base::isBlank(v) ? kBlank : kText;
        if (state_[k] != expected || (!v.empty() && !listed[k]))
            return false;
    }
    return true;
}

// The writer clears the values it ends; only filled fields can have been cleared.
void Engine::refreshAfterWrite()
{
    // Re-notes each listed field and drops from the set those the writer left empty.
    filled_.sweep([&](std::size_t k) {
        noteValue(k);
        return state_[k] != kEmpty;
    });
}

// byLine[0] holds the record-level fields and byLine[n] the fields of service line n.
const Engine::Reach& Engine::candidates(std::string_view id)
{
    // A field is reached by every segment whose ID its segment begins with. Built once per
    // distinct ID, so the per-segment work never walks the whole field table.
    auto build = [&] {
        Reach r;
        r.byLine.resize(1);
        for (std::size_t i = 0; i < fields_.size(); ++i) {
            const Field& f = fields_[i];
            if (!base::prefixTest(f.segment(), id))
                continue;
            // A field without an element, or with a qualifier at no position, takes nothing.
            if (f.elementPosition <= 0 || (f.hasQualifier && f.qualifierPosition <= 0))
                continue;
            // A service-line field belongs to its own line only.
            const std::size_t line = f.hasServiceLine ? static_cast<std::size_t>(f.serviceLine) : 0;
            // A service-line field whose line is 0 reaches no segment.
            if (f.hasServiceLine && line == 0)
                continue;
            if (line >= r.byLine.size())
                r.byLine.resize(line + 1);
            LineFields& into = r.byLine[line];
            r.empty = false;
            const auto k = static_cast<std::uint32_t>(i);
            // An empty code passes every element: such a field is tried for every segment.
            const bool anyCode = !f.hasQualifier || std::any_of(f.qualifierCodes.begin(), f.qualifierCodes.end(),
                                                                [](const std::string& c) { return c.empty(); });
            if (anyCode) {
                into.unqualified.push_back(k);
                continue;
            }
            // Qualified fields are grouped by their zero-based qualifier element, so one element
            // lookup serves them all.
            const std::size_t element = static_cast<std::size_t>(f.qualifierPosition - 1);
            auto q = std::find_if(into.qualified.begin(), into.qualified.end(),
                                  [&](const QualifierIndex& x) { return x.element == element; });
            if (q == into.qualified.end()) {
                into.qualified.push_back({element, 0, {}, {}});
                q = into.qualified.end() - 1;
            }
            for (const std::string& code : f.qualifierCodes) {
                auto listFor = [&](auto& codes, const auto& key) -> std::vector<std::uint32_t>& {
                    for (auto& entry : codes)
                        if (entry.first == key)
                            return entry.second;
                    codes.push_back({key, {}});
                    return codes.back().second;
                };
                // Codes of up to seven bytes are packed and later found by binary search. Longer
                // codes are kept as strings and tested one by one.
                std::vector<std::uint32_t>& list =
                    code.size() <= 7 ? listFor(q->shortCodes, packedCode(code)) : listFor(q->longCodes, code);
                // Fields are visited in increasing index order, so checking the last entry is
                // enough to keep a code listed once per field.
                if (list.empty() || list.back() != k)
                    list.push_back(k);
                // Only short codes set longest, which bounds the prefix lookups in pickFields.
                if (code.size() <= 7)
                    q->longest = std::max(q->longest, code.size());
            }
        }
        for (LineFields& line : r.byLine) {
            // most is an upper bound on how many entries pickFields can append for this line.
            // mapSegment sizes picked_ with it.
            line.most = line.unqualified.size();
            for (QualifierIndex& q : line.qualified) {
                // Sorted by packed key for the lower_bound in pickFields.
                std::sort(q.shortCodes.begin(), q.shortCodes.end(),
                          [](const auto& a, const auto& b) { return a.first < b.first; });
                for (const auto& entry : q.shortCodes)
                    line.most += entry.second.size();
                for (const auto& entry : q.longCodes)
                    line.most += entry.second.size();
            }
        }
        return r;
    };
    if (id.size() <= 7) {
        std::uint64_t key = id.size();
        for (char c : id)
            key = (key << 8) | static_cast<unsigned char>(c);
        // A small direct-mapped cache in front of the map: a file uses a few dozen IDs.
        const std::size_t slot = static_cast<std::size_t>((key * 0x9E3779B97F4A7C15ull) >> 58);
        // A slot with no reach never matches, so an unused slot with key 0 returns nothing.
        if (recent_[slot].key == key && recent_[slot].reach)
            return *recent_[slot].reach;
        auto it = byPackedId_.find(key);
        if (it == byPackedId_.end())
            it = byPackedId_.emplace(key, build()).first;
        recent_[slot] = {key, &it->second};
        return it->second;
    }
    // IDs longer than seven bytes skip the slot cache and use the string map.
    auto it = byLongId_.find(std::string(id));
    if (it != byLongId_.end())
        return it->second;
    return byLongId_.emplace(std::string(id), build()).first->second;
}

void Engine::traceLine(const std::string& text)
{
    // traceEntries_ rises once per traced segment, so tracing stops after about 5000 segments.
    if (trace_ && traceEntries_ <= 5000) {
        trace_->append(text);
        trace_->append("\r\n");
    }
}

// An eight-entry ring whose head moves backwards, so head + w walks from the newest entry to older
// ones.
void Engine::pushWindow(std::string_view t, std::string_view id, const PackedId& packed, bool stable)
{
    if (!needWindow_)
        return;
    const std::size_t previous = windowHead_;
    windowHead_ = (windowHead_ + 7) % 8;
    WindowEntry& e = window_[windowHead_];
    if (stable) {
        // A stable view points into the run's input, so it is held without a copy.
        e.text = t;
    } else if (window_[previous].text.data() == t.data() && window_[previous].text.size() == t.size()) {
        // The same segment pushed twice: its copy is already held one slot up.
        e.copy = window_[previous].copy;
        e.text = e.copy;
    } else {
        e.copy.assign(t);
        e.text = e.copy;
    }
    // The ID is cut from the held text so that it lives as long as the copy does.
    e.id = e.text.substr(0, id.size());
    e.packed = packed;
}

// With extra items, only the last non-empty item decides: item i is tested against element i,
// where element 0 is the ID. If every extra item is empty, the header does not fire.
bool Engine::keyHeaderFires(std::string_view id)
{
    const KeyList& k = map_.keyHeader;
    if (!firstItemPasses(k, id))
        return false;
    if (k.items.size() == 1)
        return true;
    bool decided = false, result = false;
    for (std::size_t i = 1; i < k.items.size(); ++i) {
        if (k.items[i].empty())
            continue;
        decided = true;
        result = base::prefixTest(k.items[i], i < elements_.size() ? elements_[i] : std::string_view());
    }
    return decided && result;
}

void Engine::writeRecord()
{
    // The writer receives filled_, and it may clear values, so the states are refreshed
    // afterwards.
    const bool written = writer_.writeRecord(fields_, &filled_);
    refreshAfterWrite();
    if (written)
        traceLine("   Record written");
}

// Each segment reaching the field adds one, and the field takes only on the occurrence-th. For
// occurrence 2, the first reach fails, the second takes, and the third and later fail because the
// counter has passed 2.
bool Engine::takeOccurrence(Field& f)
{
    if (f.occurrence <= 0)
        return true;
    ++f.counter;
    return f.counter == f.occurrence;
}

std::string_view Engine::takeView(const Field& f) const
{
    // elements_[0] is the segment ID, so position 1 is the first data element. A missing element
    // gives an empty value.
    const std::size_t e = static_cast<std::size_t>(f.elementPosition);
    std::string_view el = e < elements_.size() ? elements_[e] : std::string_view();
    if (f.subelementPosition > 0)
        return x12::component(el, static_cast<std::size_t>(f.subelementPosition), d_.component);
    return el;
}

bool Engine::toggledOff(std::size_t fieldIndex) const
{
    for (std::uint32_t j : toggleFields_[fieldIndex])
        if (state_[j] != kEmpty)
            return true;
    return false;
}

// The nearest of the last seven segments whose ID the field names as its previous segment
// decides: it must carry the previous qualifier.
bool Engine::previousSegmentPasses(std::size_t index, const PreviousTest& test) const
{
    const std::string& ps = test.segment;
    const PackedId& packed = previousPacked_[index];
    // The newest entry is the current segment itself, which was pushed before mapping. Only seven
    // of the eight slots are looked at.
    for (std::size_t w = 0; w < 7; ++w) {
        const WindowEntry& entry = window_[(windowHead_ + w) % 8];
        if (entry.text.empty())
            continue;
        const int quick = PackedId::begins(packed, entry.packed);
        // The quick packed check settles the match when it returns non-zero. A negative result
        // falls back to the full prefix test.
        if (quick == 0 || (quick < 0 && !base::prefixTest(ps, entry.id)))
            continue;
        const std::string_view el = test.element >= 0
                                        ? x12::element(entry.text, static_cast<std::size_t>(test.element), d_.element)
                                        : std::string_view();
        // The first matching segment decides, whether its qualifier passes or not. Older matches
        // are not looked at.
        return base::prefixTest(test.qualifier, el);
    }
    return false;
}

bool Engine::previousSegmentPasses(std::size_t test)
{
    // Each test is computed at most once per mapped segment, however many fields share it.
    if (previousAskedAt_[test] != mapping_) {
        previousAskedAt_[test] = mapping_;
        previousAnswer_[test] = previousSegmentPasses(test, previousTests_[test]);
    }
    return previousAnswer_[test] != 0;
}

// Whether field k, empty and with its condition met, takes its value from the current
// segment. Counting an occurrence is part of the decision, so this is asked once per field
// and segment. Only fields picked for the segment are asked, and picking already passed
// their qualifier.
bool Engine::fieldTakes(std::size_t k)
{
    const Rule& rule = rules_[k];
    switch (rule.path) {
    case Path::Always:
        return true;
    case Path::Occurrence:
        return takeOccurrence(fields_[k]);
    case Path::Never:
        return false;
    case Path::Previous:
        // The previous-segment test runs first. The toggle fields are checked only when it passes.
        return previousSegmentPasses(static_cast<std::size_t>(rule.previous)) && !toggledOff(k);
    case Path::Plain:
        return !toggledOff(k);
    }
    return false;
}

void Engine::fillField(Field& f, std::string_view t)
{
    if (!f.hasFunction) {
        const std::string_view v = takeView(f);
        // When borrowing is allowed and the segment lies in the input, the value only views the
        // input. Otherwise the value gets its own copy.
        if (mayBorrow_ && segmentStable_)
            f.value.borrow(v);
        else
            f.value = std::string(v);
    } else {
        std::string value(takeView(f));
        // Blank values are kept as taken. Only values that are not blank go through the field's
        // function.
        if (!base::isBlank(value))
            value = functions_.apply(f.pos[kFunction], std::move(value), t);
        f.value = std::move(value);
    }
    if (trace_ && traceEntries_ <= 5000)
        traceLine("   " + f.name() + " = " + f.value.str());
}

// Adds the fields of one line whose qualifier the current segment passes: a code passes
// when the segment's qualifier element begins with it, so every beginning of the element is
// looked up, up to the longest code.
void Engine::pickFields(const LineFields& line)
{
    appendPicked(line.unqualified);
    for (const QualifierIndex& q : line.qualified) {
        const std::string_view e = q.element < elements_.size() ? elements_[q.element] : std::string_view();
        const std::size_t longest = std::min(q.longest, e.size());
        std::uint64_t bytes = 0;
        for (std::size_t n = 1; n <= longest; ++n) {
            bytes = (bytes << 8) | static_cast<unsigned char>(e[n - 1]);
            const std::uint64_t key = bytes | (static_cast<std::uint64_t>(n) << 56);
            auto it = std::lower_bound(q.shortCodes.begin(), q.shortCodes.end(), key,
                                       [](const auto& entry, std::uint64_t k) { return entry.first < k; });
            if (it != q.shortCodes.end() && it->first == key)
                appendPicked(it->second);
        }
        for (const auto& [code, list] : q.longCodes)
            if (base::prefixTest(e, code))
                appendPicked(list);
    }
}

void Engine::mapSegment(std::string_view t, std::string_view id, long line)
{
    const Reach& reach = candidates(id);
    if (reach.empty)
        return;
    const LineFields& recordLevel = reach.byLine[0];
    static const LineFields none;
    // A service line of 0, or one beyond any line this ID reaches, adds no fields.
    const LineFields& ownLine = line > 0 && static_cast<std::size_t>(line) < reach.byLine.size()
                                    ? reach.byLine[static_cast<std::size_t>(line)]
                                    : none;
    // The elements are split only if this exact view (pointer and length) was not split already
    // for a key test.
    if (splitOf_.data() != t.data() || splitOf_.size() != t.size()) {
        elements_.split(t, d_.element);
        splitOf_ = t;
    }
    const std::size_t most = recordLevel.most + (&ownLine != &none ? ownLine.most : 0);
    // picked_ only grows, so it never falls below the most that can be picked.
    if (picked_.size() < most)
        picked_.resize(most);
    pickedCount_ = 0;
    pickFields(recordLevel);
    const std::size_t fromRecordLevel = pickedCount_;
    if (&ownLine != &none)
        pickFields(ownLine);
    if (pickedCount_ == 0)
        return;
    const auto first = picked_.begin();
    auto last = first + static_cast<long>(pickedCount_);
    // Visiting the fields in map order keeps the map's order rules exactly: an earlier field
    // fills first, and its value may be the condition of a later one.
    if (fromRecordLevel != pickedCount_ || !recordLevel.qualified.empty() || !ownLine.qualified.empty()) {
        std::sort(first, last);
        last = std::unique(first, last);
    }
    if (++mapping_ == 0) { // after four billion segments the dates start again
        std::fill(previousAskedAt_.begin(), previousAskedAt_.end(), 0);
        mapping_ = 1;
    }
    for (auto it = first; it != last; ++it) {
        const std::uint32_t k = *it;
        // Most candidates fail on their condition or on holding a value already: those two
        // tests are made here, the rest only for the few that pass them.
        const Rule& rule = rules_[k];
        // A field fills only while empty, and only while its condition field holds text; a blank
        // value does not count. A negative condition sets no requirement here.
        if (state_[k] != kEmpty || (rule.condition >= 0 && state_[static_cast<std::size_t>(rule.condition)] != kText))
            continue;
        if (rule.path != Path::Always && !fieldTakes(k))
            continue;
        fillField(fields_[k], t);
        // The state is noted at once, so that a later field in this same pass sees this value as
        // its condition.
        noteValue(k);
    }
}

// The order of steps is fixed: window push, the header, trailer, key-field and key-line keys,
// mapping by claim state, and finally the ST and SE handling.
void Engine::processSegment(std::string_view t, bool stable)
{
    ++segmentCount_;
    segmentStable_ = stable;
    const std::string_view id = idOf(t, d_.element);
    if (id.empty()) {
        // Every test of a text against an empty ID passes, so a segment without one would
        // fill the fields of every segment and fire every key. It matches nothing, and stays
        // out of the window where it would answer every previous-segment test.
        if (withoutId_++ == 0) {
            firstWithoutIdNumber_ = segmentCount_;
            firstWithoutId_ = std::string(t.substr(0, 80));
        }
        if (trace_ && ++traceEntries_ <= 5000)
            traceLine(std::to_string(segmentCount_) + " " + std::string(t) + "   (no segment ID, not mapped)");
        return;
    }
    // The packed ID is built only when the window is kept.
    const PackedId packed = needWindow_ ? PackedId(id) : PackedId();
    pushWindow(t, id, packed, stable);
    if (trace_ && ++traceEntries_ <= 5000)
        traceLine(std::to_string(segmentCount_) + " " + std::string(t));

    // The elements are split when a key test or a field first needs them.
    splitOf_ = {};
    // Only key lists with more than one item test elements. Single-item keys need the ID alone.
    const bool keyNeedsElements = (map_.keyHeader.items.size() > 1 && firstItemPasses(map_.keyHeader, id)) ||
                                  (map_.keyField.items.size() > 1 && firstItemPasses(map_.keyField, id));
    if (keyNeedsElements) {
        elements_.split(t, d_.element);
        splitOf_ = t;
    }

    if (keyHeaderFires(id)) {
        // A header while a claim is open closes the claim's record first.
        if (claimControl_ != 0) {
            writeRecord();
            claimControl_ = 0;
            serviceLine_ = 0;
        }
        // Clears the values of level-2 fields, then re-notes every listed field and drops those
        // now empty.
        filled_.sweep([&](std::size_t k) {
            if (fields_[k].level == 2)
                fields_[k].value.clear();
            noteValue(k);
            return state_[k] != kEmpty;
        });
        traceLine("   Key header");
    }
    if (firstItemPasses(map_.keyTrailer, id)) {
        // The trailer always asks the writer to write. The writer's return says whether a record
        // came out.
        writeRecord();
        claimControl_ = 0;
        serviceLine_ = 0;
        traceLine("   Key trailer");
    }
    if (firstItemPasses(map_.keyField, id)) {
        // The first key field opens a claim (1), and any later one marks a new claim (2). With
        // several items, each passing item advances, so two passing items on a first key field go
        // from 0 to 2 at once.
        auto advance = [&] { claimControl_ = claimControl_ == 0 ? 1 : 2; };
        const KeyList& k = map_.keyField;
        if (k.items.size() == 1) {
            advance();
        } else {
            for (std::size_t i = 1; i < k.items.size(); ++i)
                if (!k.items[i].empty() &&
                    base::prefixTest(k.items[i], i < elements_.size() ? elements_[i] : std::string_view()))
                    advance();
        }
    }
    if (firstItemPasses(map_.keyLine, id)) {
        // Counts key-line segments within the claim. maxServiceLines_ keeps the highest count
        // reached.
        ++serviceLine_;
        if (serviceLine_ > maxServiceLines_)
            maxServiceLines_ = serviceLine_;
    }
    if (trace_ && traceEntries_ <= 5000)
        traceLine("   Claim control " + std::to_string(claimControl_) + ", service line " +
                  std::to_string(serviceLine_));

    switch (claimControl_) {
    case 1:
        // Maps with the current service line, then pushes the segment a second time, so it takes
        // two window slots.
        mapSegment(t, id, serviceLine_);
        pushWindow(t, id, packed, stable);
        mapped_ = true;
        break;
    case 2:
        // A second key field ends the previous claim: that record is written, the service line
        // resets, the claim returns to 1, and this segment maps at record level.
        serviceLine_ = 0;
        writeRecord();
        mapped_ = false;
        claimControl_ = 1;
        mapSegment(t, id, 0);
        mapped_ = true;
        break;
    default:
        // Outside a claim, only record-level fields can take values.
        mapSegment(t, id, 0);
        mapped_ = true;
        break;
    }

    if (id == "ST") {
        serviceLine_ = 0;
        inTransaction_ = true;
    } else if (id == "SE") {
        inTransaction_ = false;
        serviceLine_ = 0;
        // SE writes a record only if a segment was mapped since the last write. It then empties
        // every listed field and the set itself.
        if (mapped_)
            writeRecord();
        filled_.sweep([&](std::size_t k) {
            fields_[k].value.clear();
            state_[k] = kEmpty;
            return false;
        });
        mapped_ = false;
        claimControl_ = 0;
    }
}

std::string Engine::withoutIdNote() const
{
    // Returns an empty note when every segment had an ID. The first such segment is shown
    // truncated to 80 bytes.
    if (withoutId_ == 0)
        return {};
    return " - Segments without a segment ID, mapped to no field : " + std::to_string(withoutId_) +
           " (the first is segment " + std::to_string(firstWithoutIdNumber_) + " : " + firstWithoutId_ + ")";
}

void Engine::finish()
{
    // Covers input that ends inside a transaction without an SE. A record is written only if some
    // field holds text; blank values do not count.
    if (inTransaction_ && filled_.any([&](std::size_t k) { return state_[k] == kText; }))
        writeRecord();
}

void Engine::run(std::string_view bytes, const std::function<void(int)>& progress)
{
    x12::EngineSegments segs(bytes, d_.segment);
    std::string_view t;
    int lastPercent = -1;
    const std::size_t total = bytes.size();
    long sinceCheck = 0;
    const char* begin = bytes.data();
    const char* end = begin + bytes.size();
    while (segs.next(t)) {
        // A segment whose view lies outside the input buffer is marked unstable, so it is copied
        // into the window and its values are not borrowed.
        processSegment(t, t.data() >= begin && t.data() < end);
        // Output failure and progress are checked once every 256 segments. On output failure, the
        // run stops without calling finish or reporting 100.
        if (++sinceCheck >= 256) {
            sinceCheck = 0;
            if (writer_.outputFailed())
                return;
            if (!progress)
                continue;
            // Empty input reports 100 at once instead of dividing by zero.
            int percent = total ? static_cast<int>(segs.position() * 100 / total) : 100;
            if (percent != lastPercent) {
                lastPercent = percent;
                progress(percent);
            }
        }
    }
    finish();
    // Makes sure the last report is 100, even when the final check fell short of it.
    if (progress && lastPercent != 100)
        progress(100);
}

} // namespace parser
