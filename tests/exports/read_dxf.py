# Reads a DXF file with ezdxf, audits it and prints what the tests check as
# JSON: audit counts, layer colours, viewport and every entity.
import json
import sys

import ezdxf

doc = ezdxf.readfile(sys.argv[1])
auditor = doc.audit()
out = {
    "errors": len(auditor.errors),
    "fixes": len(auditor.fixes),
    # ezdxf adds its own layer "Defpoints" to every document it loads.
    "layers": [[layer.dxf.name, layer.dxf.color] for layer in doc.layers if layer.dxf.name != "Defpoints"],
    "entities": [],
}
vport = doc.viewports.get("*ACTIVE")
if vport:
    v = vport[0] if isinstance(vport, list) else vport
    out["view"] = [v.dxf.center[0], v.dxf.center[1], v.dxf.height, v.dxf.aspect_ratio]
for e in doc.modelspace():
    d = {"type": e.dxftype(), "layer": e.dxf.layer}
    if e.dxftype() == "TEXT":
        d["text"] = e.plain_text()
        d["at"] = list(e.dxf.insert)
        d["height"] = e.dxf.height
    elif e.dxftype() == "LINE":
        d["points"] = [list(e.dxf.start), list(e.dxf.end)]
    elif e.dxftype() == "3DFACE":
        d["points"] = [list(e.dxf.get("vtx%d" % i)) for i in range(4)]
    elif e.dxftype() == "POLYLINE":
        d["closed"] = e.is_closed
        d["is3d"] = e.is_3d_polyline
        d["points"] = [list(v.dxf.location) for v in e.vertices]
    out["entities"].append(d)
print(json.dumps(out))
