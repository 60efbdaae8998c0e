// Fuzz target: the reader of compiled message catalogues (the translations).
#include <cstddef>
#include <cstdint>
#include <string_view>

#include "platform/language/catalogue.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  const std::string_view bytes(reinterpret_cast<const char*>(data), size);
  std::string error;
  if (const auto catalogue = platform::Catalogue::parse(bytes, &error)) {
    for (const auto& [context, original] : catalogue->keys()) {
      if (!catalogue->find(context, original)) __builtin_trap();  // every key it lists it finds
    }
  } else if (error.empty()) {
    __builtin_trap();  // a refusal always says why
  }
  return 0;
}
