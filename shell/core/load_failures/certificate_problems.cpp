#include "core/load_failures/certificate_problems.hpp"

namespace shell {

CertificateProblems certificate_problems_of_tls_flags(unsigned flags) {
  CertificateProblems problems;
  problems.unknown_issuer = (flags & 1u) != 0;
  problems.wrong_name = (flags & 2u) != 0;
  problems.not_yet_valid = (flags & 4u) != 0;
  problems.expired = (flags & 8u) != 0;
  problems.revoked = (flags & 16u) != 0;
  problems.insecure = (flags & 32u) != 0;
  return problems;
}

CertificateProblems certificate_problems_of_web_error_status(int status) {
  CertificateProblems problems;
  switch (status) {
    case 1:
      problems.wrong_name = true;
      break;
    case 2:
      problems.expired = true;
      break;
    case 4:
      problems.revoked = true;
      break;
    case 5:
      problems.invalid = true;
      break;
    default:
      break;
  }
  return problems;
}

}  // namespace shell
