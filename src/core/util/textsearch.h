#pragma once

#include <span>
#include <string>
#include <string_view>
#include <vector>

// Finding rows by what the user types: every word typed must be in the shown texts of a row, ignoring the case
// of letters and the accents on vowels ("perez", "pérez" and "PEREZ" find "Pérez"); ñ stays a letter of its
// own, so "pena" does not find "Peña". Texts are ISO 8859-1, as the data files hold them.

// The text lowered and with the accents of its vowels taken off, as the search compares it.
std::string FoldForSearch(std::string_view latin1);
// The same, added at the end of `folded`.
void AppendFoldedForSearch(std::string &folded, std::string_view latin1);

class TextSearch
{
public:
    // The words of the typed text, split at blanks; an empty or blank text finds every row.
    explicit TextSearch(std::string_view typedLatin1 = {});

    bool findsEverything() const { return m_words.empty(); }
    const std::vector<std::string> &words() const { return m_words; } // folded

    // Whether each word is in at least one of the texts, which were folded by FoldForSearch already.
    bool matchesFolded(std::span<const std::string> foldedTexts) const;
    // Whether each word is in the folded text (texts joined by a line end, which no word holds).
    bool matchesFoldedText(std::string_view folded) const;
    // The same for texts as stored.
    bool matches(std::span<const std::string_view> texts) const;

private:
    std::vector<std::string> m_words;
};
