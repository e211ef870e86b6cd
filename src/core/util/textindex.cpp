/*
 * Numbers texts by probing from a slot their hash picks until the text or an empty slot turns up.
 * Slots keep only hash and number; the number is the text's index in m_texts, so texts must never
 * be reordered or removed.
 */
#include "core/util/textindex.h"

#include <functional>

namespace {

uint32_t hashOf(std::string_view text)
{
    const size_t hash = std::hash<std::string_view> {}(text);
    return static_cast<uint32_t>(hash ^ (hash >> 32));
}

} // namespace

// The slot holding the text, or the empty slot where it goes.
size_t TextIndex::slotOf(std::string_view text, uint32_t hash) const
{
    // The size is a power of two (64, then doubled), so the mask wraps the probe; empty slots end
    // the loop.
    const size_t mask = m_slots.size() - 1;
    for (size_t at = hash & mask;; at = (at + 1) & mask) {
        const Slot &slot = m_slots[at];
        if (slot.numberPlusOne == 0 || (slot.hash == hash && m_texts[slot.numberPlusOne - 1] == text))
            return at;
    }
}

uint32_t TextIndex::numberOf(std::string_view text, bool &added)
{
    // Growing later would invalidate the slot reference. The 33rd text gives 66 > 64, so 128
    // slots.
    if ((m_texts.size() + 1) * 2 > m_slots.size())
        grow();
    const uint32_t hash = hashOf(text);
    Slot &slot = m_slots[slotOf(text, hash)];
    added = slot.numberPlusOne == 0;
    if (added) {
        m_texts.emplace_back(text);
        slot = { hash, static_cast<uint32_t>(m_texts.size()) };
    }
    return slot.numberPlusOne - 1;
}

std::optional<uint32_t> TextIndex::find(std::string_view text) const
{
    // With no slots the mask would wrap around and slotOf would read out of bounds.
    if (m_slots.empty())
        return std::nullopt;
    const Slot &slot = m_slots[slotOf(text, hashOf(text))];
    return slot.numberPlusOne == 0 ? std::nullopt : std::optional<uint32_t>(slot.numberPlusOne - 1);
}

// Doubles the slots (at most half of them are ever full) and puts every text back.
void TextIndex::grow()
{
    std::vector<Slot> old = std::move(m_slots);
    m_slots.assign(old.empty() ? 64 : old.size() * 2, Slot {});
    const size_t mask = m_slots.size() - 1;
    for (const Slot &slot : old) {
        if (slot.numberPlusOne == 0)
            continue;
        size_t at = slot.hash & mask;
        // Stored texts all differ, so no comparison is needed.
        while (m_slots[at].numberPlusOne != 0)
            at = (at + 1) & mask;
        m_slots[at] = slot;
    }
}
