#pragma once
// Where share links are published and read back, and the stand-in for a build without one.

#include <QString>
#include <functional>
#include <optional>

#include "models/share/Expiry.h"
#include "models/share/ShareResult.h"

namespace nolvex {

class ShareHost {
 public:
  using Published = std::function<void(ShareResult)>;
  using Fetched = std::function<void(std::optional<ShareLink>)>;

  virtual ~ShareHost() = default;
  // The host name that public addresses are formed on.
  virtual QString host() const = 0;
  // Whether this host publishes links at all; views offer "Share a link" only when it does.
  virtual bool canPublish() const = 0;
  // Publishes a new link of the template for that long; every outcome is a value.
  virtual void publish(const TaskTemplate& templ, Expiry expiry, Published done) = 0;
  // The published link of the id, or none for whatever reason.
  virtual void fetchLink(const QString& id, Fetched done) = 0;
};

// Answers at once: publishing is not configured and no link is found; nothing is ever sent.
class AbsentShareHost final : public ShareHost {
 public:
  // The product's web host of this build.
  AbsentShareHost();

  QString host() const override { return host_; }
  bool canPublish() const override { return false; }
  void publish(const TaskTemplate& templ, Expiry expiry, Published done) override;
  void fetchLink(const QString& id, Fetched done) override;

 private:
  QString host_;
};

// "share.example.org" of "https://share.example.org", with ":<port>" when the address names one.
QString shareHostNameOf(const QString& origin);

}  // namespace nolvex
