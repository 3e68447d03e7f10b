/*
 * Pairs a resources path with shared, read-only ownership of the asset; the path sits in an
 * untemplated base, readable without knowing the asset type.
 */
#pragma once
// A reference to a shared asset (material, clip, data asset...) by resources path.
#include <memory>
#include <string>

namespace tl {

class AssetRefBase {
 public:
  const std::string& Path() const { return path_; }
  bool Empty() const { return path_.empty(); }

 protected:
  std::string path_;
};

template <class T>
class AssetRef : public AssetRefBase {
 public:
  using AssetType = T;
  AssetRef() = default;
  AssetRef(std::string path, std::shared_ptr<const T> asset) : asset_(std::move(asset)) {
    path_ = std::move(path);
  }
  const T* Get() const { return asset_.get(); }
  const T* operator->() const { return asset_.get(); }
  // Tests the asset, while Empty() tests the path: a reference can name a path and still be false.
  explicit operator bool() const { return asset_ != nullptr; }
  // Assets compare by identity, not by content.
  bool operator==(const AssetRef& o) const { return asset_ == o.asset_ && path_ == o.path_; }
  const std::shared_ptr<const T>& Shared() const { return asset_; }

 private:
  std::shared_ptr<const T> asset_;
};

}  // namespace tl
