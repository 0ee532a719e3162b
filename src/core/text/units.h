// How the program walks GBK text: by characters, never by byte pairs.
#pragma once

#include <concepts>
#include <cstddef>
#include <iterator>
#include <string>
#include <string_view>

namespace velandor {

// Cuts text into its GBK characters: a lead byte 0x81-0xFE with the byte after it is one character,
// any other byte stands alone. "A金" gives "A" and 金.
class GbkCharacters {
  public:
    class iterator {
      public:
        using value_type = std::string_view;
        using difference_type = std::ptrdiff_t;
        using iterator_category = std::forward_iterator_tag;

        iterator() = default;
        iterator(std::string_view text, std::size_t pos) : text_(text), pos_(pos) {}
        std::string_view operator*() const { return text_.substr(pos_, Width()); }
        iterator& operator++() {
            pos_ += Width();
            return *this;
        }
        iterator operator++(int) {
            iterator before = *this;
            ++*this;
            return before;
        }
        bool operator==(const iterator& other) const { return pos_ == other.pos_; }

      private:
        std::size_t Width() const {
            const auto b = static_cast<unsigned char>(text_[pos_]);
            return b >= 0x81 && b <= 0xFE && pos_ + 1 < text_.size() ? 2 : 1;
        }

        std::string_view text_;
        std::size_t pos_ = 0;
    };

    explicit GbkCharacters(std::string_view text) : text_(text) {}
    // The characters are views into the text: a temporary string would be gone before they are
    // read, so one is refused at compile time.
    template <typename Text>
    requires std::same_as<Text, std::string>
    explicit GbkCharacters(Text&&) = delete;
    iterator begin() const { return {text_, 0}; }
    iterator end() const { return {text_, text_.size()}; }

  private:
    std::string_view text_;
};

}  // namespace velandor
