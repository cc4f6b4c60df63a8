#pragma once

// The password commands: they move a profile between unprotected and protected
// and convert both documents on the way.

#include <string>

#include "result.hpp"

namespace fickel::profiles {

// The answer to a wrong current password, here and in the document writes.
inline const std::string incorrect_password = "Incorrect password";

Result<void> set_user_password(const std::string& name, const std::string& password);
Result<void> change_user_password(const std::string& name, const std::string& current_password,
                                  const std::string& new_password);
Result<void> remove_user_password(const std::string& name, const std::string& current_password);
Result<bool> verify_user_password(const std::string& name, const std::string& password);

}  // namespace fickel::profiles
