/*
 * Turns a built-in map template into map text in two passes. templateLines cuts the raw text into
 * lines. parseBlock builds a tree of Node values from them, inlining each "#use" snippet from
 * kShared at parse time and nesting the #if, #lines, #repeat, #slots and #each bodies up to their
 * #end. Expander then walks the tree with a Scope copied into every loop iteration, so inner
 * blocks see the outer placeholders while sibling iterations never share values; it adds each kept
 * line to its out string, ended by CR LF. expandTemplate runs both passes, while templateText and
 * sharedSnippet only look texts up.
 */
#include "mapping/templates.h"

#include "mapping/templates/template_file.h"

#include <cstdio>
#include <cstdlib>
#include <vector>

namespace mapping {

// Searches the twelve built-in files in order and returns the first whose kind matches; a kind
// with no file gets an empty view.
std::string_view templateText(kinds::Kind kind)
{
    using namespace templates;
    static const TemplateFile* const files[] = {
        &kInstitutional837,      &kRemittance835,         &kStatusInquiry276, &kStatusResponse277,
        &kEligibilityInquiry270, &kEligibilityResponse271, &kReviewRequest278, &kReviewResponse278,
        &kEnrollment834,         &kProfessional837,       &kDental837,        &kPaymentOrder820,
    };
    for (const TemplateFile* f : files)
        if (f->kind == kind)
            return f->text;
    return {};
}

// The name must stand on a line of its own that follows a line feed. The snippet runs from just
// after that line up to and including the line feed before the next "@" line, or to the end of the
// text. With "\n@tail\nA\nB\n@x", asking for "tail" gives "A\nB\n". An unknown name gives an empty
// view, which parses to no nodes.
std::string_view sharedSnippet(const std::string& name)
{
    // The shared text holds snippets, each opened by a line "@name" and running to the next.
    const std::string_view all = templates::kShared;
    const std::string marker = "\n@" + name + "\n";
    std::size_t at = all.find(marker);
    if (at == std::string_view::npos)
        return {};
    at += marker.size();
    std::size_t end = all.find("\n@", at);
    if (end == std::string_view::npos)
        end = all.size();
    // The + 1 keeps the line feed that ends the last line; at the very end of the text, substr
    // clamps the length to what remains.
    return all.substr(at, end - at + 1);
}

namespace {

// One parsed template line or directive. Text nodes use only text. If keeps its tokens and both
// branches. Each keeps its items in tokens. Lines, Repeat and Slots keep their argument in text
// and loop over body.
struct Node {
    enum class Kind { Text, If, Lines, Repeat, Slots, Each } kind = Kind::Text;
    std::string text;                 // the line, or the directive's argument
    std::vector<std::string> tokens;  // #if tokens
    bool include = false;             // #lines include
    std::vector<Node> body, otherwise;
};

// Splits on spaces only and skips runs of them, so "if  5010 !tb" gives "if", "5010" and "!tb"; a
// tab stays inside a word.
std::vector<std::string> words(std::string_view s)
{
    std::vector<std::string> out;
    std::size_t i = 0;
    while (i < s.size()) {
        while (i < s.size() && s[i] == ' ')
            ++i;
        std::size_t j = i;
        while (j < s.size() && s[j] != ' ')
            ++j;
        if (j > i)
            out.emplace_back(s.substr(i, j - i));
        i = j;
    }
    return out;
}

// Cuts at line feeds and drops a carriage return that ends a line, so CR LF and LF texts parse
// alike. The loop also runs when start equals the size, so a text ending in a line feed gives a
// final empty line: "\nA\nB\n" first yields "", "A", "B", "", and after the trim only "A" and "B".
// An empty text ends as no lines.
std::vector<std::string_view> templateLines(std::string_view text)
{
    std::vector<std::string_view> lines;
    std::size_t start = 0;
    while (start <= text.size()) {
        std::size_t end = text.find('\n', start);
        if (end == std::string_view::npos)
            end = text.size();
        std::string_view line = text.substr(start, end - start);
        if (!line.empty() && line.back() == '\r')
            line.remove_suffix(1);
        lines.push_back(line);
        start = end + 1;
    }
    // The raw literals open and close on their own lines.
    if (!lines.empty() && lines.front().empty())
        lines.erase(lines.begin());
    if (!lines.empty() && lines.back().empty())
        lines.pop_back();
    return lines;
}

// Reads nodes until "#end", "#else" or the end; returns the directive that stopped it.
std::string parseBlock(const std::vector<std::string_view>& lines, std::size_t& i, std::vector<Node>& out);

// Parses the snippet straight into the caller's node list, so its lines expand exactly where the
// #use stood. The snippet has its own lines and index, so a stray #end or #else inside it stops
// only its own parse.
void parseSnippet(const std::string& name, std::vector<Node>& out)
{
    const std::vector<std::string_view> lines = templateLines(sharedSnippet(name));
    std::size_t i = 0;
    parseBlock(lines, i, out);
}

// Moves the shared index i past every line it consumes and recurses for each nested block, so the
// inner call eats the lines up to its #end. Running out of lines returns an empty string, so an
// unclosed block takes the rest of the text.
std::string parseBlock(const std::vector<std::string_view>& lines, std::size_t& i, std::vector<Node>& out)
{
    while (i < lines.size()) {
        std::string_view line = lines[i++];
        // Blank lines and every line that does not start with "#" are kept as text, blanks
        // included.
        if (line.empty() || line[0] != '#') {
            Node n;
            n.text = std::string(line);
            out.push_back(std::move(n));
            continue;
        }
        std::vector<std::string> w = words(line.substr(1));
        const std::string directive = w.empty() ? std::string() : w[0];
        // The caller decides what the stop means: for an #if, "else" starts the other branch; for
        // every other block it ends the body.
        if (directive == "end" || directive == "else")
            return directive;
        if (directive == "use") {
            if (w.size() > 1)
                parseSnippet(w[1], out);
            continue;
        }
        Node n;
        if (directive == "if") {
            n.kind = Node::Kind::If;
            n.tokens.assign(w.begin() + 1, w.end());
            // Only an "else" result starts the other branch, and that second call runs to the
            // #end.
            if (parseBlock(lines, i, n.body) == "else")
                parseBlock(lines, i, n.otherwise);
        } else if (directive == "each") {
            n.kind = Node::Kind::Each;
            n.tokens.assign(w.begin() + 1, w.end());
            parseBlock(lines, i, n.body);
        } else {
            n.kind = directive == "lines" ? Node::Kind::Lines
                     : directive == "repeat" ? Node::Kind::Repeat
                                             : Node::Kind::Slots;
            n.text = w.size() > 1 ? w[1] : std::string();
            // Only the exact argument "include" makes the include text follow each service line.
            n.include = n.kind == Node::Kind::Lines && n.text == "include";
            parseBlock(lines, i, n.body);
        }
        out.push_back(std::move(n));
    }
    return {};
}

// The current text of each placeholder: n for {n}, k, underK and ok for {k}, {_k} and {ok}, j and
// jj for {j} and {jj}, p and q for {p} and {q}. Each stays empty until an enclosing loop sets it.
struct Scope {
    std::string n, k, underK, ok, j, jj, p, q;
};

// Walks the parsed nodes and builds the map text in out. answers_ is held by reference, so the
// answers must outlive the expander.
class Expander {
public:
    Expander(kinds::Kind kind, MapVersion v, const TemplateAnswers& a) : kind_(kind), version_(v), answers_(a) {}

    void run(const std::vector<Node>& nodes, const Scope& scope)
    {
        for (const Node& node : nodes) {
            switch (node.kind) {
            case Node::Kind::Text:
                emit(substitute(node.text, scope));
                break;
            case Node::Kind::If:
                // An #if with no #else has an empty otherwise list, so a failed test emits
                // nothing.
                run(holds(node.tokens) ? node.body : node.otherwise, scope);
                break;
            case Node::Kind::Lines:
                // A service line count of zero or less drops the block. With 3, the body is
                // emitted for n = 1, 2 and 3, each followed by the include text when the block
                // asks for it.
                for (long n = 1; n <= answers_.serviceLines; ++n) {
                    // Each iteration works on its own copy of the scope, so values set inside
                    // never leak to sibling iterations or to the lines after the loop.
                    Scope s = scope;
                    s.n = std::to_string(n);
                    run(node.body, s);
                    if (node.include && !answers_.includeText.empty())
                        includeFor(n);
                }
                break;
            case Node::Kind::Repeat: {
                // An unknown count name gives 0, so the block vanishes.
                const long count = countOf(node.text);
                for (long k = 1; k <= count; ++k) {
                    Scope s = scope;
                    s.k = std::to_string(k);
                    // With a count of 1, the single copy keeps unsuffixed names. With 3, {_k}
                    // becomes "_1", "_2" and "_3", and {ok} becomes "1", "2" and "3".
                    s.underK = count == 1 ? std::string() : "_" + s.k;
                    s.ok = count == 1 ? std::string() : s.k;
                    run(node.body, s);
                }
                break;
            }
            case Node::Kind::Each:
                for (const std::string& item : node.tokens) {
                    Scope s = scope;
                    // An item with no colon puts the whole item in {p} and leaves {q} empty;
                    // "PAYTOPROVIDER:87" gives PAYTOPROVIDER and 87.
                    const std::size_t colon = item.find(':');
                    s.p = item.substr(0, colon);
                    s.q = colon == std::string::npos ? std::string() : item.substr(colon + 1);
                    run(node.body, s);
                }
                break;
            case Node::Kind::Slots: {
                // atol gives 0 for an empty or non-numeric argument, so no slots are emitted.
                const long slots = std::atol(node.text.c_str());
                for (long j = 1; j <= slots; ++j) {
                    Scope s = scope;
                    s.j = std::to_string(j);
                    char two[24];
                    // Pads to two digits: slot 3 becomes "03", while slot 12 stays "12".
                    std::snprintf(two, sizeof two, "%02ld", j);
                    s.jj = two;
                    run(node.body, s);
                }
                break;
            }
            }
        }
    }

    // The expanded text that run fills in; read it after run returns.
    std::string out;

private:
    void emit(std::string line)
    {
        // Only FIELD= lines lose their trailing commas, so "FIELD=A,2,EB,,,1,,SUBID,,," becomes
        // "FIELD=A,2,EB,,,1,,SUBID". Every line, FIELD= or not, then gets CR LF.
        if (line.rfind("FIELD=", 0) == 0)
            while (!line.empty() && line.back() == ',')
                line.pop_back();
        out += line;
        out += "\r\n";
    }

    // The include text goes in as written, every "&" standing for the line number. A file
    // saved with line feeds alone gets carriage returns too: maps are cut at carriage
    // returns, and its lines would otherwise run together into one broken FIELD= line.
    void includeFor(long n)
    {
        const std::string number = std::to_string(n);
        char previous = 0;
        // With n = 2 and the text "X&\nY", this appends "X2\r\nY\r\n". A CR LF pair already in the
        // text is copied unchanged.
        for (char c : answers_.includeText) {
            if (c == '&')
                out += number;
            else if (c == '\n' && previous != '\r')
                out += "\r\n";
            else
                out += c;
            previous = c;
        }
        out += "\r\n";
    }

    // Every token must hold, and a leading "!" inverts one of them. A token whose value equals
    // negate fails the test, so "!tb" fails when tb holds. An empty token list holds.
    bool holds(const std::vector<std::string>& tokens) const
    {
        for (const std::string& t : tokens) {
            const bool negate = !t.empty() && t[0] == '!';
            const std::string name = negate ? t.substr(1) : t;
            if (token(name) == negate)
                return false;
        }
        return true;
    }

    // Version names are checked first, then the template names of the catalogue, then the yes/no
    // answers. Any other name is false, so an unknown token hides its block, or shows it when
    // negated.
    bool token(const std::string& name) const
    {
        if (name == "4010")
            return version_ == MapVersion::V4010;
        if (name == "5010")
            return version_ == MapVersion::V5010;
        if (name == "tb")
            return version_ == MapVersion::TransactionBased || version_ == MapVersion::None;
        if (const kinds::KindRow* k = kinds::byTemplateName(name))
            return k->kind == kind_;
        if (name == "billing")
            return answers_.billingProvider;
        if (name == "batch")
            return answers_.billingBatch;
        if (name == "subscriber")
            return answers_.subscriber;
        if (name == "patient")
            return answers_.patient;
        if (name == "coverage")
            return answers_.coverage;
        if (name == "sprov")
            return answers_.serviceProvider;
        if (name == "provadj")
            return answers_.providerAdjustments;
        return false;
    }

    long countOf(const std::string& name) const
    {
        if (name == "DX")
            return answers_.otherDiagnosis;
        if (name == "PROC")
            return answers_.otherProcedure;
        if (name == "SPAN")
            return answers_.occurrenceSpan;
        if (name == "OCC")
            return answers_.occurrenceCode;
        if (name == "VAL")
            return answers_.valueCode;
        if (name == "COND")
            return answers_.conditionCode;
        if (name == "TREAT")
            return answers_.treatmentCode;
        if (name == "ADMIT")
            return answers_.admittingDiagnosis;
        if (name == "VISIT")
            return answers_.visitReason;
        if (name == "P")
            return answers_.providerAdjustmentSegments;
        if (name == "M")
            return answers_.messageSegments;
        return 0;
    }

    // Splits on "|", keeping empty parts, and picks index 0 for 4010, 1 for 5010 and 2 otherwise.
    // "FA|77|77" gives "FA" under 4010 and "77" otherwise. If the list has fewer parts than the
    // index, the result is empty.
    std::string versionPick(std::string_view choices) const
    {
        std::vector<std::string_view> parts;
        std::size_t start = 0;
        for (std::size_t i = 0; i <= choices.size(); ++i) {
            if (i == choices.size() || choices[i] == '|') {
                parts.push_back(choices.substr(start, i - start));
                start = i + 1;
            }
        }
        std::size_t pick = version_ == MapVersion::V4010 ? 0 : version_ == MapVersion::V5010 ? 1 : 2;
        return pick < parts.size() ? std::string(parts[pick]) : std::string();
    }

    // Replaces each recognized {name}. An unknown name, or a "{" with no "}", is copied one
    // character at a time, so the scan resumes just after that "{" and later placeholders still
    // expand. A {v:...} choice cannot contain "}" because the first "}" closes it.
    std::string substitute(std::string_view line, const Scope& s) const
    {
        std::string r;
        std::size_t i = 0;
        while (i < line.size()) {
            if (line[i] == '{') {
                const std::size_t close = line.find('}', i);
                if (close != std::string_view::npos) {
                    const std::string_view name = line.substr(i + 1, close - i - 1);
                    bool known = true;
                    if (name == "n")
                        r += s.n;
                    else if (name == "k")
                        r += s.k;
                    else if (name == "_k")
                        r += s.underK;
                    else if (name == "ok")
                        r += s.ok;
                    else if (name == "j")
                        r += s.j;
                    else if (name == "jj")
                        r += s.jj;
                    else if (name == "p")
                        r += s.p;
                    else if (name == "q")
                        r += s.q;
                    else if (name.rfind("v:", 0) == 0)
                        r += versionPick(name.substr(2));
                    else
                        known = false;
                    if (known) {
                        i = close + 1;
                        continue;
                    }
                }
            }
            r += line[i++];
        }
        return r;
    }

    kinds::Kind kind_;
    MapVersion version_;
    const TemplateAnswers& answers_;
};

} // namespace

// Parses the whole text before expanding. Top-level lines get an empty scope, so loop placeholders
// used outside a loop expand to nothing.
std::string expandTemplate(std::string_view text, kinds::Kind kind, MapVersion version, const TemplateAnswers& answers)
{
    const std::vector<std::string_view> lines = templateLines(text);
    std::vector<Node> nodes;
    std::size_t i = 0;
    parseBlock(lines, i, nodes);
    Expander e(kind, version, answers);
    e.run(nodes, Scope{});
    return e.out;
}

} // namespace mapping
