/*
 * Turns RTF bytes into paragraphs and a starting style in one forward pass with a stack of groups.
 * Escapes and plain bytes that stand for characters meet in one routine, which sends them to the
 * text, to a font name or nowhere, as the innermost group says. Formatting lives in the groups and
 * ends with them, while the font table and the paragraph being built belong to the reader. Bytes
 * are gathered raw and decoded only when a paragraph or the font name is complete.
 */
#include "files/rtfreader.h"

#include "files/cp1251.h"

#include <algorithm>
#include <map>
#include <string_view>
#include <vector>

namespace {

// Where the characters of a group go.
enum class Destination { Text, FontTable, Skipped };

// The state that a closing brace undoes. It is copied whole for a nested group, so anything that
// must outlast a group belongs in the reader instead.
struct Group
{
    Destination destination = Destination::Text;
    int font = 0;
    int halfPoints = 24;
};

// Deeper nesting than this is no document of ours; it stops a hostile file from growing
// the group stack without end.
constexpr std::size_t deepestGroup = 1000;
// The longest control word RTF allows.
constexpr std::size_t longestWord = 32;
// A parameter is read no further than this, so that a long run of digits cannot overflow.
constexpr long long largestParameter = 1'000'000'000;
constexpr int plainHalfPoints = 24;

// Destinations whose characters are not text of the document, besides those marked \*.
constexpr std::string_view skippedDestinations[] = {
    "colortbl", "stylesheet", "info", "pict", "object", "header", "footer", "footnote",
};

bool isLetter(char c)
{
    return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z');
}

bool isDigit(char c)
{
    return c >= '0' && c <= '9';
}

int hexValue(char c)
{
    if (isDigit(c))
        return c - '0';
    if (c >= 'a' && c <= 'f')
        return c - 'a' + 10;
    if (c >= 'A' && c <= 'F')
        return c - 'A' + 10;
    return -1;
}

class Reader
{
public:
    // Keeps a reference, so the bytes must outlive the reader.
    explicit Reader(const QByteArray &bytes) : m_bytes(bytes) {}

    std::optional<RtfDocument> read()
    {
        // This also guarantees that the first byte opens a group. The stack is therefore never
        // empty when a control or character asks for its back, and reading stops as soon as the
        // last group is popped.
        if (!m_bytes.startsWith("{\\rtf1"))
            return std::nullopt;
        while (m_at < m_bytes.size()) {
            const char c = m_bytes.at(m_at++);
            if (c == '{') {
                if (m_groups.size() >= deepestGroup)
                    return std::nullopt;
                // The inner group starts with its parent's font, size and destination, so groups
                // inside a skipped one are skipped too. In {\fs40 a{\fs20 b}c} the pop brings 40
                // back for c.
                m_groups.push_back(m_groups.empty() ? Group{} : m_groups.back());
            } else if (c == '}') {
                m_groups.pop_back();
                if (m_groups.empty())
                    return finish();
            } else if (c == '\\') {
                if (!control())
                    return std::nullopt;
            } else {
                character(c);
            }
        }
        // The outer group never closed: the file was cut off.
        return std::nullopt;
    }

private:
    // After the backslash. False when the escape is broken.
    bool control()
    {
        if (m_at >= m_bytes.size())
            return false;
        const char c = m_bytes.at(m_at);
        // The letter is left unread here because it is the first of the word; a symbol is consumed
        // just below.
        if (isLetter(c))
            return word();
        ++m_at;
        switch (c) {
        case '\'': {
            if (m_at + 1 >= m_bytes.size())
                return false;
            const int high = hexValue(m_bytes.at(m_at));
            const int low = hexValue(m_bytes.at(m_at + 1));
            if (high < 0 || low < 0)
                return false;
            m_at += 2;
            // \'C0 gives 12 * 16 + 0 = 192. Going through character() keeps escaped bytes under
            // the group's destination, so they can be part of a font name as well as of the text.
            character(char(high * 16 + low));
            return true;
        }
        case '*':
            m_groups.back().destination = Destination::Skipped;
            return true;
        case '\\':
        case '{':
        case '}':
            character(c);
            return true;
        case '~':
            character(char(0xA0)); // the no-break space of code page 1251
            return true;
        case '_':
            character('-');
            return true;
        case '\r':
        case '\n':
            // A backslash before a line end means \par. With CR LF the CR ends the paragraph and
            // the LF is then dropped as a control character, so only one paragraph results.
            paragraphEnd();
            return true;
        default:
            // Optional hyphens, index marks and the like: nothing to show.
            return true;
        }
    }

    // Reads name, optional number and one delimiting space: \fs28 followed by a space gives "fs"
    // and 28, and a second space would be text.
    bool word()
    {
        const qsizetype start = m_at;
        while (m_at < m_bytes.size() && isLetter(m_bytes.at(m_at)))
            ++m_at;
        if (std::size_t(m_at - start) > longestWord)
            return false;
        const std::string_view name(m_bytes.constData() + start, std::size_t(m_at - start));

        bool negative = false;
        // A hyphen is a sign only when a digit follows; otherwise it stays unread and becomes text
        // after the word.
        if (m_at + 1 < m_bytes.size() && m_bytes.at(m_at) == '-' && isDigit(m_bytes.at(m_at + 1))) {
            negative = true;
            ++m_at;
        }
        bool hasParameter = false;
        long long value = 0;
        while (m_at < m_bytes.size() && isDigit(m_bytes.at(m_at))) {
            hasParameter = true;
            // The cap is applied at each digit, so the product stays near ten thousand million at
            // most, well inside long long, and the result fits the int passed on.
            value = std::min(value * 10 + (m_bytes.at(m_at) - '0'), largestParameter);
            ++m_at;
        }
        if (m_at < m_bytes.size() && m_bytes.at(m_at) == ' ')
            ++m_at;
        apply(name, hasParameter, int(negative ? -value : value));
        return true;
    }

    // Names are compared whole, so \fswiss in a font entry is not taken for \f. Changes go to the
    // innermost group and reach only it and the groups opened in it afterwards.
    void apply(std::string_view name, bool hasParameter, int parameter)
    {
        Group &group = m_groups.back();
        if (name == "par") {
            paragraphEnd();
        } else if (name == "tab") {
            character('\t');
        } else if (name == "fonttbl") {
            group.destination = Destination::FontTable;
            m_fontOpen = false;
        } else if (std::find(std::begin(skippedDestinations), std::end(skippedDestinations), name)
                   != std::end(skippedDestinations)) {
            group.destination = Destination::Skipped;
        } else if (name == "f" && hasParameter) {
            // The same word declares an entry inside the font table and selects a font elsewhere.
            // Clearing the entry creates it if it is new and makes a repeated number start its
            // name afresh.
            if (group.destination == Destination::FontTable) {
                m_fontEntry = parameter;
                m_fonts[parameter].clear();
                m_fontOpen = true;
            } else {
                group.font = parameter;
            }
        } else if (name == "fs" && hasParameter && parameter > 0) {
            group.halfPoints = parameter;
        } else if (name == "plain") {
            group.font = m_defaultFont;
            group.halfPoints = plainHalfPoints;
        } else if (name == "deff" && hasParameter) {
            m_defaultFont = parameter;
            group.font = parameter;
        }
        // Everything else is formatting the rules do not use.
    }

    void character(char c)
    {
        const Group &group = m_groups.back();
        // Line breaks in the file are not text; nor is any other control character.
        if (static_cast<unsigned char>(c) < 0x20 && c != '\t')
            return;
        switch (group.destination) {
        case Destination::Text:
            takeStyle();
            m_paragraph += c;
            break;
        case Destination::FontTable:
            if (!m_fontOpen)
                break;
            // The semicolon ends the name; what follows is ignored until another \f opens an
            // entry.
            if (c == ';')
                m_fontOpen = false;
            else
                m_fonts[m_fontEntry] += c;
            break;
        case Destination::Skipped:
            break;
        }
    }

    void paragraphEnd()
    {
        // A \par inside a skipped group or the font table must not add a paragraph to the
        // document.
        if (m_groups.back().destination != Destination::Text)
            return;
        takeStyle();
        m_document.paragraphs << TextFile::fromCp1251(m_paragraph);
        m_paragraph.clear();
    }

    // The document's style is the one its text starts in.
    void takeStyle()
    {
        // Runs before the first character or paragraph end of the text, even a blank one, and
        // later calls change nothing.
        if (m_styleTaken)
            return;
        m_styleTaken = true;
        m_styleFont = m_groups.back().font;
        m_document.halfPoints = m_groups.back().halfPoints;
    }

    std::optional<RtfDocument> finish()
    {
        // Blank space and zero bytes may follow the outer group; anything else makes the whole
        // reading fail.
        for (qsizetype i = m_at; i < m_bytes.size(); ++i) {
            const char c = m_bytes.at(i);
            if (c != ' ' && c != '\t' && c != '\r' && c != '\n' && c != '\0')
                return std::nullopt;
        }
        m_document.paragraphs << TextFile::fromCp1251(m_paragraph);
        // A document without text never took a style, so the default font stands in. A number
        // absent from the table leaves the font name empty.
        const int font = m_styleTaken ? m_styleFont : m_defaultFont;
        if (const auto name = m_fonts.find(font); name != m_fonts.end())
            m_document.fontName = TextFile::fromCp1251(name->second).trimmed();
        return m_document;
    }

    const QByteArray &m_bytes;
    qsizetype m_at = 0;
    std::vector<Group> m_groups;
    RtfDocument m_document;
    QByteArray m_paragraph;
    std::map<int, QByteArray> m_fonts;
    // The entry being named is kept here rather than in the group, because the table may give each
    // font its own nested group or list them all in one.
    int m_fontEntry = 0;
    bool m_fontOpen = false;
    int m_defaultFont = 0;
    bool m_styleTaken = false;
    int m_styleFont = 0;
};

}

std::optional<RtfDocument> readRtf(const QByteArray &bytes)
{
    return Reader(bytes).read();
}
