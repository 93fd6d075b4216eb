#!/bin/sh
# Solves an LP file with CBC and leaves problem.sol.
rm -f problem.sol
