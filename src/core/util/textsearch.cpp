#include "core/util/textsearch.h"

#include <array>
#include <cstdint>

namespace {

// For each ISO 8859-1 byte, the byte the search compares: A-Z lowered, the accented vowels of both cases their
// bare vowel, the other capital letters of the upper half (Ñ, Ç...) their small letter.
constexpr std::array<char, 256> makeFoldTable()
{
    std::array<char, 256> table {};
    for (int byte = 0; byte < 256; ++byte)
        table[byte] = static_cast<char>(byte);
    for (int byte = 'A'; byte <= 'Z'; ++byte)
        table[byte] = static_cast<char>(byte - 'A' + 'a');
    for (int byte = 0xC0; byte <= 0xDE; ++byte)
        if (byte != 0xD7) // the multiplication sign has no small form
            table[byte] = static_cast<char>(byte + 0x20);
    struct Vowel
    {
        int first;
        int last;
        char bare;
    };
    constexpr Vowel vowels[] = {
        { 0xC0, 0xC5, 'a' },
        { 0xE0, 0xE5, 'a' },
        { 0xC8, 0xCB, 'e' },
        { 0xE8, 0xEB, 'e' },
        { 0xCC, 0xCF, 'i' },
        { 0xEC, 0xEF, 'i' },
        { 0xD2, 0xD6, 'o' },
        { 0xF2, 0xF6, 'o' },
        { 0xD9, 0xDC, 'u' },
        { 0xF9, 0xFC, 'u' },
    };
    for (const Vowel &vowel : vowels)
        for (int byte = vowel.first; byte <= vowel.last; ++byte)
            table[byte] = vowel.bare;
    return table;
}

constexpr std::array<char, 256> kFold = makeFoldTable();

} // namespace

std::string FoldForSearch(std::string_view latin1)
{
    std::string folded;
    AppendFoldedForSearch(folded, latin1);
    return folded;
}

void AppendFoldedForSearch(std::string &folded, std::string_view latin1)
{
    const size_t start = folded.size();
    folded.resize(start + latin1.size());
    for (size_t i = 0; i < latin1.size(); ++i)
        folded[start + i] = kFold[static_cast<uint8_t>(latin1[i])];
}

TextSearch::TextSearch(std::string_view typedLatin1)
{
    // Words end at any blank, so that no word holds the line end that joins a row's texts.
    size_t start = 0;
    while (start < typedLatin1.size()) {
        const size_t blank = typedLatin1.find_first_of(" \t\r\n", start);
        const size_t end = blank == std::string_view::npos ? typedLatin1.size() : blank;
        if (end > start)
            m_words.push_back(FoldForSearch(typedLatin1.substr(start, end - start)));
        start = end + 1;
    }
}

bool TextSearch::matchesFoldedText(std::string_view folded) const
{
    for (const std::string &word : m_words)
        if (folded.find(word) == std::string_view::npos)
            return false;
    return true;
}

bool TextSearch::matchesFolded(std::span<const std::string> foldedTexts) const
{
    for (const std::string &word : m_words) {
        bool found = false;
        for (const std::string &text : foldedTexts)
            if (text.find(word) != std::string::npos) {
                found = true;
                break;
            }
        if (!found)
            return false;
    }
    return true;
}

bool TextSearch::matches(std::span<const std::string_view> texts) const
{
    std::vector<std::string> folded;
    folded.reserve(texts.size());
    for (std::string_view text : texts)
        folded.push_back(FoldForSearch(text));
    return matchesFolded(folded);
}
