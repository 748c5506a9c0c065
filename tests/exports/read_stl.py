# Reads a binary STL file with numpy-stl and prints as JSON: facet count,
# bounding box, and how many stored normals disagree with the normal of the
# corner order (degenerate facets aside).
import json
import sys

import numpy
from stl import mesh

m = mesh.Mesh.from_file(sys.argv[1], calculate_normals=False)
v = m.vectors
n = len(v)
cross = numpy.cross(v[:, 1] - v[:, 0], v[:, 2] - v[:, 0]) if n else numpy.zeros((0, 3))
length = numpy.linalg.norm(cross, axis=1) if n else numpy.zeros(0)
ok = length > 0
wrong = 0
if n:
    unit = cross[ok] / length[ok][:, None]
    wrong = int(numpy.sum(numpy.linalg.norm(unit - m.normals[ok], axis=1) > 1e-3))
out = {
    "count": n,
    "min": [float(x) for x in (v.reshape(-1, 3).min(axis=0) if n else [0, 0, 0])],
    "max": [float(x) for x in (v.reshape(-1, 3).max(axis=0) if n else [0, 0, 0])],
    "wrong_normals": wrong,
    "degenerate": int(numpy.sum(~ok)),
}
print(json.dumps(out))
