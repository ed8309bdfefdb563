/*
 * Turns the command line into AppOptions. ParseAppOptions walks the arguments once, checks numeric
 * values with the small converters above it and stops at the first error. Use the options only
 * when error is empty, since a failed conversion may already have written part of a value.
 */
#include "engine/app/app_options.h"

#include <charconv>
#include <string_view>

namespace engine {

namespace {

bool ToInt(std::string_view s, int& out) {
  // The whole text must be a number, so "60fps" fails, though out already holds 60 by then.
  auto [p, ec] = std::from_chars(s.data(), s.data() + s.size(), out);
  return ec == std::errc() && p == s.data() + s.size();
}

// "720x1280"
bool ToSize(std::string_view s, int& w, int& h) {
  auto x = s.find('x');
  return x != std::string_view::npos && ToInt(s.substr(0, x), w) && ToInt(s.substr(x + 1), h) && w > 0 && h > 0;
}

// "a,b,c,d"
bool ToFour(std::string_view s, int out[4]) {
  for (int i = 0; i < 4; ++i) {
    auto comma = s.find(',');
    // The last part takes all that is left, so "1,2,3,4,5" fails on "4,5".
    std::string_view part = i < 3 ? s.substr(0, comma) : s;
    if ((i < 3 && comma == std::string_view::npos) || !ToInt(part, out[i]) || out[i] < 0) return false;
    if (i < 3) s.remove_prefix(comma + 1);
  }
  return true;
}

}  // namespace

ParsedOptions ParseAppOptions(const std::vector<std::string>& args) {
  ParsedOptions r;
  AppOptions& o = r.options;
  for (std::size_t i = 0; i < args.size() && r.error.empty(); ++i) {
    const std::string& a = args[i];
    // Takes the next argument as it stands and steps i past it, so the loop does not read it as an
    // option.
    auto value = [&](std::string& out) {
      if (i + 1 >= args.size()) {
        r.error = a + " needs a value";
        return false;
      }
      out = args[++i];
      return true;
    };
    std::string v;
    if (a == "--headless") {
      o.headless = true;
    } else if (a == "--frames") {
      // value(v) comes first so that its own error is not replaced. 0 is refused here because in
      // AppOptions it means that no limit was given.
      if (value(v) && (!ToInt(v, o.frames) || o.frames < 1)) r.error = "--frames wants a positive number, not " + v;
    } else if (a == "--screenshot") {
      value(o.screenshot);
    } else if (a == "--size") {
      if (value(v) && !ToSize(v, o.width, o.height)) r.error = "--size wants WxH, not " + v;
    } else if (a == "--fps") {
      if (value(v) && (!ToInt(v, o.targetFrameRate) || o.targetFrameRate < 0))
        r.error = "--fps wants a number of frames per second, not " + v;
    } else if (a == "--no-vsync") {
      o.vsync = false;
    } else if (a == "--safe-insets") {
      // Filled apart from the options, so bad input leaves all four insets as they were.
      int four[4];
      if (value(v)) {
        if (ToFour(v, four)) {
          o.safeLeft = four[0];
          o.safeTop = four[1];
          o.safeRight = four[2];
          o.safeBottom = four[3];
        } else {
          r.error = "--safe-insets wants left,top,right,bottom in pixels, not " + v;
        }
      }
    } else if (a == "--resources") {
      value(o.resources);
    } else if (a == "--show-fps") {
      o.showFps = true;
    } else if (a == "--help" || a == "-h") {
      // Parsing goes on after this, so help and an error can both be set.
      r.help = true;
    } else {
      r.error = "unknown option " + a;
    }
  }
  return r;
}

ParsedOptions ParseAppOptions(int argc, char** argv) {
  std::vector<std::string> args;
  // argv[0] is the program, not an option.
  for (int i = 1; i < argc; ++i) args.emplace_back(argv[i]);
  return ParseAppOptions(args);
}

// The defaults are typed in by hand; keep them equal to those in AppOptions.
const char* AppUsage() {
  return "usage: klondike [options]\n"
         "  --headless              draw offscreen, no window\n"
         "  --frames N              stop after N frames (headless default 60)\n"
         "  --screenshot FILE.png   write the last frame as a PNG\n"
         "  --size WxH              window size (default: last size, or 450x800; headless 720x1280)\n"
         "  --fps N                 target frame rate, 0 for no cap (default 60)\n"
         "  --no-vsync              do not wait for the display refresh\n"
         "  --safe-insets L,T,R,B   safe-area insets in pixels, as on a phone with a notch\n"
         "  --resources DIR         resource folder\n"
         "  --show-fps              show the frame rate\n"
         "  --help                  this text\n";
}

}  // namespace engine
