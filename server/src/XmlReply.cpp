/*
 * Writes an XML reply piece by piece into an in-memory tinyxml2 printer. The adding calls return
 * the object so they can be chained, and each open() needs its close() before str() is taken.
 */
#include "XmlReply.h"

#include <tinyxml2.h>

namespace zombies::server {

XmlReply::XmlReply() : printer_(std::make_unique<tinyxml2::XMLPrinter>(nullptr, true)) {
    printer_->PushHeader(false, true);
}

// Defaulted here because destroying the printer needs its complete type, which the header only
// declares.
XmlReply::~XmlReply() = default;
XmlReply::XmlReply(XmlReply&&) noexcept = default;
XmlReply& XmlReply::operator=(XmlReply&&) noexcept = default;

XmlReply& XmlReply::add(const std::string& name, const std::string& text) {
    printer_->OpenElement(name.c_str(), true);
    printer_->PushText(text.c_str());
    printer_->CloseElement(true);
    return *this;
}

XmlReply& XmlReply::add(const std::string& name, int64_t value) {
    return add(name, std::to_string(value));
}

XmlReply& XmlReply::open(const std::string& name) {
    // A list element stays where it is when a nested group is added, so the pointer handed over
    // below stays valid.
    openNames_.push_back(name);
    printer_->OpenElement(openNames_.back().c_str(), true);
    return *this;
}

XmlReply& XmlReply::close() {
    printer_->CloseElement(true);
    if (!openNames_.empty()) openNames_.pop_back();
    return *this;
}

std::string XmlReply::str() const {
    // CStrSize() counts the terminating null, which is left out.
    return std::string(printer_->CStr(), printer_->CStrSize() - 1);
}

}  // namespace zombies::server
