#pragma once

#include <algorithm>
#include <cstddef>
#include <cstring>
#include <memory>

// Bytes gathered a few at a time, for text written in large blocks: its
// appends are inline (a fixed text copies without a call), and its storage
// is kept when it is cleared.
class TextBuffer
{
public:
    explicit TextBuffer(std::size_t capacity = 0) { grow(capacity); }

    const char *data() const { return m_data.get(); }
    std::size_t size() const { return m_size; }
    bool empty() const { return m_size == 0; }
    void clear() { m_size = 0; }

    void append(const char *bytes, std::size_t count) { std::memcpy(extend(count), bytes, count); }
    template <std::size_t N> TextBuffer &operator+=(const char (&text)[N])
    {
        append(text, N - 1);
        return *this;
    }
    TextBuffer &operator+=(char c)
    {
        *extend(1) = c;
        return *this;
    }
    // Room for that many bytes more, at the end: they count as appended.
    char *extend(std::size_t count)
    {
        if (count > m_capacity - m_size)
            grow(count);
        char *end = m_data.get() + m_size;
        m_size += count;
        return end;
    }

private:
    void grow(std::size_t count)
    {
        const std::size_t capacity = std::max({m_capacity * 2, m_size + count, std::size_t(64)});
        auto data = std::make_unique_for_overwrite<char[]>(capacity);
        if (m_size > 0)
            std::memcpy(data.get(), m_data.get(), m_size);
        m_data = std::move(data);
        m_capacity = capacity;
    }

    std::unique_ptr<char[]> m_data;
    std::size_t m_size = 0;
    std::size_t m_capacity = 0;
};
