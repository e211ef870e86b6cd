#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

// Numbers the different texts met, 0, 1, 2... in the order first met. The slots are a flat open-addressing table
// of hashes and numbers, and the texts one vector: a lookup among thousands of codes stays in the cache, where
// the nodes of a map scattered over the heap would each cost a miss.
class TextIndex
{
public:
    // The text's number; `added` tells whether it was met for the first time.
    uint32_t numberOf(std::string_view text, bool &added);
    // The text's number when it was met, without adding it.
    std::optional<uint32_t> find(std::string_view text) const;
    const std::string &text(uint32_t number) const { return m_texts[number]; }
    uint32_t size() const { return static_cast<uint32_t>(m_texts.size()); }

private:
    struct Slot
    {
        uint32_t hash = 0;
        uint32_t numberPlusOne = 0; // 0: empty
    };
    void grow();
    size_t slotOf(std::string_view text, uint32_t hash) const;

    std::vector<Slot> m_slots;
    std::vector<std::string> m_texts;
};
