#!/usr/bin/env python3
"""Validates torvel -json results against the schema; one line per fault, status 1 on any."""
import json
import sys

import jsonschema

schema_path, *documents = sys.argv[1:]
with open(schema_path) as f:
    validator = jsonschema.Draft202012Validator(json.load(f))
faults = 0
for path in documents:
    with open(path) as f:
        for error in validator.iter_errors(json.load(f)):
            print(f"{path}: {'/'.join(map(str, error.absolute_path))}: {error.message}")
            faults += 1
sys.exit(1 if faults else 0)
