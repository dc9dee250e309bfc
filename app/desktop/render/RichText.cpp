/*
 * Turns tagged text into a list of styled runs. Parse scans left to right, hands what lies between
 * '<' and '>' to ReadTag, and lets ParseSize or ParseColor judge the value; a tag that fails at
 * either step is kept as literal text. Size and colour have separate stacks of earlier values,
 * while bold and italic are counters, so tags of different kinds can close in any order. Pending
 * text has to be flushed before the style changes, because a run takes the style in force at the
 * flush.
 */
#include "app/desktop/render/RichText.h"

#include <algorithm>
#include <cctype>
#include <charconv>

namespace desktop {
namespace {

// One entry of the undo stacks in Parse. The size stack reads back only `size` and the colour
// stack only `color`; the other members are filler there.
struct Style {
    float size;
    std::optional<glm::vec4> color;
    bool bold;
    bool italic;
};

std::string Lower(std::string_view s) {
    std::string out(s);
    // The cast to unsigned char matters: tolower is undefined for negative values, which a plain
    // char can hold for bytes above 127.
    for (char& c : out) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
    return out;
}

// Strips one pair of matching quotes. Mixed quotes stay, and so does a lone quote character, which
// is why the length is checked first.
std::string_view Unquote(std::string_view v) {
    if (v.size() >= 2 && (v.front() == '"' || v.front() == '\'') && v.back() == v.front()) {
        return v.substr(1, v.size() - 2);
    }
    return v;
}

int HexDigit(char c) {
    if (c >= '0' && c <= '9') return c - '0';
    if (c >= 'a' && c <= 'f') return c - 'a' + 10;
    if (c >= 'A' && c <= 'F') return c - 'A' + 10;
    return -1;
}

// "75%" of the current size, "30" pixels, "+4"/"-4" relative pixels.
std::optional<float> ParseSize(std::string_view v, float current) {
    v = Unquote(v);
    if (v.empty()) return std::nullopt;
    bool percent = v.back() == '%';
    if (percent) v.remove_suffix(1);
    // A percentage is not relative: "+50%" means half the current size, since its sign is simply
    // dropped below.
    bool relative = !percent && (v.front() == '+' || v.front() == '-');
    // from_chars rejects a leading '+', so it is cut here. A '-' stays and makes the value
    // negative, which is why both signs can be added later.
    std::string_view digits = v.front() == '+' ? v.substr(1) : v;
    if (digits.size() > 2 && Lower(digits.substr(digits.size() - 2)) == "px") digits.remove_suffix(2);
    float value = 0;
    auto [end, ec] = std::from_chars(digits.data(), digits.data() + digits.size(), value);
    // The end check refuses trailing text, so "30em" fails instead of being read as 30.
    if (ec != std::errc() || end != digits.data() + digits.size()) return std::nullopt;
    // With a current size of 40, "75%" gives 30, "+4" gives 44, "-4" gives 36 and "30" gives 30.
    float size = percent ? current * value / 100.0f : (relative ? current + value : value);
    if (size < 0) return std::nullopt;
    return size;
}

struct Tag {
    enum Kind { size, color, bold, italic } kind;
    bool closing = false;
    std::string value;
};

// Takes the text between the brackets and returns nullopt unless it has the exact form of a tag.
// Nothing is trimmed, so "b " is not bold. The value is not checked here, only whether an '=' is
// present.
std::optional<Tag> ReadTag(std::string_view inner) {
    bool closing = !inner.empty() && inner.front() == '/';
    if (closing) inner.remove_prefix(1);
    size_t eq = inner.find('=');
    // Without '=' `eq` is npos, and substr then yields the whole text as the name.
    std::string name = Lower(inner.substr(0, eq));
    std::string value = eq == std::string_view::npos ? std::string() : std::string(inner.substr(eq + 1));
    Tag tag;
    tag.closing = closing;
    tag.value = value;
    if (name == "size") {
        tag.kind = Tag::size;
    } else if (name == "color" || name == "colour") {
        tag.kind = Tag::color;
    } else if (name == "b" && eq == std::string_view::npos) {
        tag.kind = Tag::bold;
    } else if (name == "i" && eq == std::string_view::npos) {
        tag.kind = Tag::italic;
    } else {
        return std::nullopt;
    }
    if (closing && eq != std::string_view::npos) return std::nullopt;
    if (!closing && (tag.kind == Tag::size || tag.kind == Tag::color) && eq == std::string_view::npos) {
        return std::nullopt;
    }
    return tag;
}

}  // namespace

std::optional<glm::vec4> RichText::ParseColor(std::string_view value) {
    value = Unquote(value);
    if (!value.empty() && value.front() == '#') {
        std::string_view hex = value.substr(1);
        int n = static_cast<int>(hex.size());
        if (n != 3 && n != 4 && n != 6 && n != 8) return std::nullopt;
        // Alpha starts at 1, so the three-channel forms come out opaque.
        float c[4] = {1, 1, 1, 1};
        bool shortForm = n <= 4;
        int count = shortForm ? n : n / 2;
        for (int i = 0; i < count; ++i) {
            int v;
            if (shortForm) {
                int d = HexDigit(hex[static_cast<size_t>(i)]);
                if (d < 0) return std::nullopt;
                // Multiplying by 17 doubles the digit: C is 12, 12 * 17 = 204 = 0xCC, so "#FC0"
                // equals "#FFCC00".
                v = d * 17;
            } else {
                int hi = HexDigit(hex[static_cast<size_t>(2 * i)]),
                    lo = HexDigit(hex[static_cast<size_t>(2 * i + 1)]);
                if (hi < 0 || lo < 0) return std::nullopt;
                v = hi * 16 + lo;
            }
            c[i] = static_cast<float>(v) / 255.0f;
        }
        return glm::vec4(c[0], c[1], c[2], c[3]);
    }
    struct Named {
        const char* name;
        unsigned rgb;
    };
    static const Named kNames[] = {
        {"aqua", 0x00ffff},    {"black", 0x000000},    {"blue", 0x0000ff},      {"brown", 0xa52a2a},
        {"cyan", 0x00ffff},    {"darkblue", 0x0000a0}, {"fuchsia", 0xff00ff},   {"green", 0x008000},
        {"grey", 0x808080},    {"gray", 0x808080},     {"lightblue", 0xadd8e6}, {"lime", 0x00ff00},
        {"magenta", 0xff00ff}, {"maroon", 0x800000},   {"navy", 0x000080},      {"olive", 0x808000},
        {"orange", 0xffa500},  {"purple", 0x800080},   {"red", 0xff0000},       {"silver", 0xc0c0c0},
        {"teal", 0x008080},    {"white", 0xffffff},    {"yellow", 0xffff00},
    };
    std::string name = Lower(value);
    for (const Named& n : kNames) {
        if (name == n.name) {
            return glm::vec4(static_cast<float>((n.rgb >> 16) & 0xff) / 255.0f,
                             static_cast<float>((n.rgb >> 8) & 0xff) / 255.0f,
                             static_cast<float>(n.rgb & 0xff) / 255.0f, 1.0f);
        }
    }
    return std::nullopt;
}

std::vector<TextRun> RichText::Parse(std::string_view text, float baseSize, bool baseBold) {
    std::vector<TextRun> runs;
    std::vector<Style> sizes, colors;
    int bold = 0, italic = 0;
    float size = baseSize;
    std::optional<glm::vec4> color;
    std::string pending;

    auto flush = [&] {
        if (pending.empty()) return;
        bool b = baseBold || bold > 0, i = italic > 0;
        // Merging also covers tags that cancel out: "a<b></b>c" ends as the single run "ac". Exact
        // float comparison works because a closed size is restored from its saved copy, not
        // recomputed.
        if (!runs.empty() && runs.back().size == size && runs.back().color == color &&
            runs.back().bold == b && runs.back().italic == i) {
            runs.back().text += pending;
        } else {
            runs.push_back({pending, size, color, b, i});
        }
        pending.clear();
    };

    size_t i = 0;
    while (i < text.size()) {
        if (text[i] == '<') {
            size_t close = text.find('>', i + 1);
            std::optional<Tag> tag;
            if (close != std::string_view::npos) tag = ReadTag(text.substr(i + 1, close - i - 1));
            bool applied = false;
            if (tag) {
                switch (tag->kind) {
                    case Tag::size:
                        if (tag->closing) {
                            // A closing tag with nothing to close changes no style but still
                            // counts as applied, so it vanishes from the text.
                            if (!sizes.empty()) {
                                flush();
                                size = sizes.back().size;
                                sizes.pop_back();
                            }
                            applied = true;
                        } else if (auto s = ParseSize(tag->value, size)) {
                            flush();
                            // The stack keeps the size from before the tag, which is what the
                            // closing tag returns to.
                            sizes.push_back({size, {}, false, false});
                            size = *s;
                            applied = true;
                        }
                        break;
                    case Tag::color:
                        if (tag->closing) {
                            if (!colors.empty()) {
                                flush();
                                color = colors.back().color;
                                colors.pop_back();
                            }
                            applied = true;
                        } else if (auto c = ParseColor(tag->value)) {
                            flush();
                            colors.push_back({0, color, false, false});
                            color = *c;
                            applied = true;
                        }
                        break;
                    case Tag::bold:
                        flush();
                        // The clamp keeps a stray "</b>" from cancelling a later "<b>".
                        bold = tag->closing ? std::max(0, bold - 1) : bold + 1;
                        applied = true;
                        break;
                    case Tag::italic:
                        flush();
                        italic = tag->closing ? std::max(0, italic - 1) : italic + 1;
                        applied = true;
                        break;
                }
            }
            if (applied) {
                i = close + 1;
                continue;
            }
        }
        // Only the '<' of a failed tag is copied, and the scan goes on right behind it. In "<<b>"
        // the first '<' becomes text and "<b>" still applies.
        pending += text[i];
        ++i;
    }
    flush();
    return runs;
}

std::string RichText::PlainText(std::string_view text) {
    std::string out;
    for (const TextRun& run : Parse(text, 1.0f, false)) out += run.text;
    return out;
}

}  // namespace desktop
