#pragma once

#include <cstdint>
#include <list>
#include <memory>
#include <string>

namespace tinyxml2 {
class XMLPrinter;
}

namespace zombies::server {

/// Builds a reply the way the game reads it: an XML declaration followed by the named elements at the
/// top level (no wrapping root), groups such as <data0>...</data0> holding their own elements. Text is
/// escaped by the XML library.
class XmlReply {
public:
    XmlReply();
    ~XmlReply();
    XmlReply(XmlReply&&) noexcept;
    XmlReply& operator=(XmlReply&&) noexcept;

    XmlReply& add(const std::string& name, const std::string& text);
    XmlReply& add(const std::string& name, int64_t value);
    XmlReply& add(const std::string& name, int value) { return add(name, static_cast<int64_t>(value)); }
    /// Opens a group element; the elements added until close() go inside it.
    XmlReply& open(const std::string& name);
    XmlReply& close();

    std::string str() const;

private:
    std::unique_ptr<tinyxml2::XMLPrinter> printer_;
    // The printer keeps a pointer to each open element's name until it is closed.
    std::list<std::string> openNames_;
};

}  // namespace zombies::server
