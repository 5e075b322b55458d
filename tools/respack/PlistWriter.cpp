/*
 * Builds the property list that tells a sprite loader where each frame lies in a packed texture.
 * Rectangles and sheet size go in as given, with no check that they fit, and all text is assembled
 * in one stream. Frame and texture names pass through xmlEscape on the way, so they cannot break
 * the markup.
 */
#include "respack/PlistWriter.h"

#include <sstream>

namespace respack {

std::string xmlEscape(const std::string& text) {
    std::string out;
    // One pass over the input, so the ampersands of the inserted entities are not escaped again:
    // a<b&c becomes a&lt;b&amp;c. Other characters, apostrophes and UTF-8 bytes included, pass
    // through unchanged.
    for (char c : text) {
        switch (c) {
            case '&':
                out += "&amp;";
                break;
            case '<':
                out += "&lt;";
                break;
            case '>':
                out += "&gt;";
                break;
            case '"':
                out += "&quot;";
                break;
            default:
                out += c;
        }
    }
    return out;
}

std::string writeSheetPlist(const std::vector<PlistFrame>& frames, const std::string& textureFileName,
                            int sheetWidth, int sheetHeight) {
    std::ostringstream o;
    o << "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n"
      << "<!DOCTYPE plist PUBLIC \"-//Apple//DTD PLIST 1.0//EN\" "
         "\"http://www.apple.com/DTDs/PropertyList-1.0.dtd\">\n"
      << "<plist version=\"1.0\">\n<dict>\n    <key>frames</key>\n    <dict>\n";
    for (const auto& f : frames) {
        const auto& r = f.rect;
        // Only the frame entry carries the position in the sheet. As nothing is trimmed, the
        // source rectangle starts at 0,0 and repeats the full size: a 30x40 frame at 2,2 gives
        // {{2,2},{30,40}}, then {{0,0},{30,40}} and {30,40}.
        o << "        <key>" << xmlEscape(f.name) << "</key>\n        <dict>\n"
          << "            <key>frame</key>\n            <string>{{" << r.x << "," << r.y << "},{" << r.width
          << "," << r.height << "}}</string>\n"
          << "            <key>offset</key>\n            <string>{0,0}</string>\n"
          << "            <key>rotated</key>\n            <false/>\n"
          << "            <key>sourceColorRect</key>\n            <string>{{0,0},{" << r.width << ","
          << r.height << "}}</string>\n"
          << "            <key>sourceSize</key>\n            <string>{" << r.width << "," << r.height
          << "}</string>\n        </dict>\n";
    }
    // The metadata closes the list. Both texture keys get the same name, and size is that of the
    // whole sheet.
    o << "    </dict>\n    <key>metadata</key>\n    <dict>\n"
      << "        <key>format</key>\n        <integer>2</integer>\n"
      << "        <key>realTextureFileName</key>\n        <string>" << xmlEscape(textureFileName)
      << "</string>\n"
      << "        <key>size</key>\n        <string>{" << sheetWidth << "," << sheetHeight << "}</string>\n"
      << "        <key>textureFileName</key>\n        <string>" << xmlEscape(textureFileName)
      << "</string>\n    </dict>\n</dict>\n</plist>\n";
    return o.str();
}

}  // namespace respack
