/*
 * Decides whether a link may be opened, and escapes text for the log. The check goes from the
 * whole to the parts: length, scheme, characters and escapes, then the authority, split into host
 * and port. The first problem found is returned as a phrase that can follow the link in a log
 * line; an empty string means there was none.
 */
#include "engine/device/link_check.h"

#include <cstdio>

namespace curb {
namespace {

constexpr std::size_t kMaxLink = 2048;
constexpr std::size_t kMaxHost = 253;
constexpr std::size_t kMaxLabel = 63;

bool is_alpha(char c) {
  return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z');
}
bool is_digit(char c) {
  return c >= '0' && c <= '9';
}
bool is_hex(char c) {
  return is_digit(c) || (c >= 'a' && c <= 'f') || (c >= 'A' && c <= 'F');
}

// The characters an address may hold as written: unreserved, reserved and '%'.
bool is_link_char(char c) {
  return is_alpha(c) || is_digit(c) ||
         std::string_view("-._~:/?#[]@!$&'()*+,;=%").find(c) != std::string_view::npos;
}

std::string lower(std::string_view s) {
  std::string out(s);
  for (char& c : out) {
    if (c >= 'A' && c <= 'Z') c = static_cast<char>(c - 'A' + 'a');
  }
  return out;
}

std::string host_problem(std::string_view host) {
  if (host.empty()) return "has no host";
  if (host.size() > kMaxHost) return "has a host longer than 253 characters";
  std::size_t start = 0;
  // Equality gives a trailing dot one more round: for "a." start becomes 2, the size, and the
  // empty label there is refused.
  while (start <= host.size()) {
    const std::size_t dot = std::min(host.find('.', start), host.size());
    const std::string_view label = host.substr(start, dot - start);
    if (label.empty() || label.size() > kMaxLabel) return "has a malformed host";
    if (label.front() == '-' || label.back() == '-') return "has a malformed host";
    for (char c : label) {
      if (!is_alpha(c) && !is_digit(c) && c != '-') return "has a malformed host";
    }
    start = dot + 1;
  }
  return "";
}

std::string port_problem(std::string_view port) {
  // Five digits at most keep the value within 99999, so the sum below cannot overflow.
  if (port.empty() || port.size() > 5) return "has a malformed port";
  long value = 0;
  for (char c : port) {
    if (!is_digit(c)) return "has a malformed port";
    value = value * 10 + (c - '0');
  }
  if (value < 1 || value > 65535) return "has a malformed port";
  return "";
}

std::string authority_problem(std::string_view authority) {
  // Looked for before splitting at the colon: in "a:b@c" the host is c, not a.
  if (authority.find('@') != std::string_view::npos) return "carries a user name";
  const std::size_t colon = authority.find(':');
  if (colon == std::string_view::npos) return host_problem(authority);
  if (std::string p = host_problem(authority.substr(0, colon)); !p.empty()) return p;
  return port_problem(authority.substr(colon + 1));
}

}  // namespace

std::string link_problem(std::string_view url) {
  if (url.empty()) return "is empty";
  if (url.size() > kMaxLink) return "is longer than 2048 characters";
  const std::size_t colon = url.find(':');
  const std::string scheme = lower(url.substr(0, colon));
  // Without a colon the whole text was taken as the scheme, so a bare "http" would match if the
  // colon were not tested too.
  if (colon == std::string_view::npos || (scheme != "http" && scheme != "https")) {
    return "is not an http or https link";
  }
  for (std::size_t i = 0; i < url.size(); ++i) {
    if (!is_link_char(url[i])) return "holds a character links may not hold";
    // The length test comes first so that an escape cut short, such as a final "%4", is refused
    // without reading past the end.
    if (url[i] == '%' && (i + 2 >= url.size() || !is_hex(url[i + 1]) || !is_hex(url[i + 2]))) {
      return "holds a malformed %-escape";
    }
  }
  const std::string_view rest = url.substr(colon + 1);
  if (rest.substr(0, 2) != "//") return "is not an http or https link";
  const std::string_view after = rest.substr(2);
  return authority_problem(after.substr(0, after.find_first_of("/?#")));
}

std::string printable(std::string_view text) {
  std::string out;
  for (char c : text) {
    // Unsigned, so that bytes from 0x80 up do not turn negative and print as more than two hex
    // digits.
    const auto byte = static_cast<unsigned char>(c);
    if (c == '\\') {
      out += "\\\\";
    } else if (byte < 0x20 || byte >= 0x7f) {
      char escape[5];
      std::snprintf(escape, sizeof escape, "\\x%02x", byte);
      out += escape;
    } else {
      out += c;
    }
  }
  return out;
}

}  // namespace curb
