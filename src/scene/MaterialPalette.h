#pragma once
// The scene's materials by name, made once and shared by every renderer that wears them.

#include <map>
#include <memory>
#include <string>
#include <string_view>

#include "platform/core/Material.h"

namespace nw {

class MaterialPalette {
  public:
    MaterialPalette();

    // The material of that name; asking for one the palette lacks is a scene-data error.
    const std::shared_ptr<Material>& Get(std::string_view name) const;
    bool Has(std::string_view name) const { return materials_.find(name) != materials_.end(); }

  private:
    void Add(std::string name, const Color& color, MaterialKind kind = MaterialKind::Opaque);

    std::map<std::string, std::shared_ptr<Material>, std::less<>> materials_;
};

}  // namespace nw
