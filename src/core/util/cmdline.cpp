#include "core/util/cmdline.h"

// A quote of one kind inside a stretch quoted with the other kind is an ordinary character; an unclosed
// quote runs to the end of the line; a backslash has no special meaning. A pair of quotes with nothing
// between them makes an empty word when it stands alone ("" between blanks), and nothing when it touches
// other text (a""b is ab).
std::vector<std::string> SplitCommandLine(std::string_view commandLine)
{
    std::vector<std::string> words;
    std::string word;
    bool inWord = false;
    char quote = '\0';
    for (const char c : commandLine) {
        if (quote != '\0') {
            if (c == quote)
                quote = '\0';
            else
                word += c;
        } else if (c == ' ' || c == '\t') {
            if (inWord)
                words.push_back(std::move(word));
            word.clear();
            inWord = false;
        } else {
            inWord = true;
            if (c == '"' || c == '\'')
                quote = c;
            else
                word += c;
        }
    }
    if (inWord)
        words.push_back(std::move(word));
    return words;
}
