// Fuzz target: the reader of compiled message catalogues (the translations).
#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>

#include "platform/language/catalogue.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  const std::string_view bytes(reinterpret_cast<const char*>(data), size);
  std::string error;
  if (const auto catalogue = platform::Catalogue::parse(std::string(bytes), &error)) {
    for (const auto& [context, original] : catalogue->keys()) {
      const auto found = catalogue->find(context, original);
      if (!found) __builtin_trap();  // every key it lists it finds
      // what it finds lies in the file's own bytes: never a copy
      if (found->data() < catalogue->bytes().data() ||
          found->data() + found->size() > catalogue->bytes().data() + catalogue->bytes().size())
        __builtin_trap();
    }
  } else if (error.empty()) {
    __builtin_trap();  // a refusal always says why
  }
  return 0;
}
